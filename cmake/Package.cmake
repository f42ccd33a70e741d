# The Debian package: `cpack` in a build folder (scripts/package does it all)
# makes tavrik_<version>_<arch>.deb of what the install rules put under /usr.
#
# - The version is the project's (project(VERSION) in CMakeLists.txt), the
#   same one --version and the About box show.
# - The architecture is the one `dpkg --print-architecture` names, CPack's
#   own choice when it is not set.
# - Depends is what dpkg-shlibdeps finds the programs need, plus the few
#   packages they need at run time that no library link shows.
# - The programs are stripped in the package; their debug information stays
#   in the build folder.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tavrik developers")
set(CPACK_PACKAGE_CONTACT "The Tavrik developers <tavrik@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TAVRIK_WEB_SITE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Keep a FAQ and publish it as a web site")
# The long description as Debian shows it: lines of at most 79 characters.
set(CPACK_PACKAGE_DESCRIPTION
  "Tavrik keeps a FAQ (frequently asked questions) as a folder of plain files:
a project file, the list of questions and one answer file per question. It
generates a static web site from page templates - a main page listing the
questions, a page per answer, a table of contents, a page with the whole FAQ
and a search index - and uploads the changed pages by FTP, FTPS or SFTP.

The package holds the windowed editor (tavrik), the command line (tavrik-cli)
that creates, checks, generates and uploads a project without a display, the
shipped template sets and the help manual.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads the plugin that talks to the display at run time: without one the
# windowed program does not start, and libqt6gui6 only recommends it.
if(TAVRIK_BUILD_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
endif()
# The English dictionary for the spell check, xdg-open for viewing the site
# from the command line; a command-line FTP client for the upload script.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-en-us, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "tnftp")

include(CPack)
