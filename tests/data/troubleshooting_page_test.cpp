// The troubleshooting page of the help explains every message that ends
// opening a project, Create, View or Upload with an error (and the warnings
// and questions met on the way): each one's fixed text as the program shows
// it, under a place of its own that other pages can link to. Where the
// program keeps a message as a constant, the constant is used here, so that
// a message changed in the program and not in the help fails.
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "content/startup.h"
#include "core/app_error.h"
#include "core/files.h"
#include "core/project_context.h"
#include "generator/site_placeholders.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;

// The page is found under TAVRIK_SOURCE_DIR, which the build must define, so the tests read the
// help page of the source tree and not an installed copy.
const fs::path kPage = fs::path(TAVRIK_SOURCE_DIR) / "data" / "HELP" / "troubleshooting.html";

// The text a reader sees: tags dropped, the entities the pages use decoded,
// every run of white space one blank.
std::string ReadableText(const std::string& html) {
  // Tags go before the entities are decoded. The other way round, "&lt;TOCEND&gt;" would first
  // become "<TOCEND>" and then be dropped as a tag. A tag leaves nothing in its place:
  // "<b>Can't</b> open" gives "Can't open", but "one<br>two" gives "onetwo", so the page needs
  // white space beside a tag that parts two words of a message.
  static const std::regex kTag("<[^>]*>");
  std::string text = std::regex_replace(html, kTag, "");
  // The order matters: "&amp;" comes last, so that "&amp;lt;" ends as the text "&lt;" and not as
  // "<". An entity missing from this list stays as written, and a message quoted with it would not
  // be found.
  static const std::vector<std::pair<std::string, std::string>> kEntities = {
      {"&lt;", "<"},  {"&gt;", ">"},   {"&quot;", "\""},
      {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
  for (const auto& [entity, character] : kEntities) {
    // The search goes on behind the character just put in, so a decoded "&" is not read again as
    // the start of an entity: "&amp;amp;" becomes "&amp;" and stays so.
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + character.size())) {
      text.replace(at, entity.size(), character);
    }
  }
  // This runs after decoding, so a blank that came from "&nbsp;" is merged with its neighbours
  // too. A message may therefore be wrapped over several lines in the page's source.
  static const std::regex kSpace(R"(\s+)");
  return std::regex_replace(text, kSpace, " ");
}

// Gives a message the same white space as ReadableText gives the page, so a "\r\n" inside a
// message matches a line break or a blank there. Tags and entities are left alone because messages
// are plain text: "<TOCEND> comes before <TOCSTART>" must keep its brackets. A blank at either end
// stays and has to be on the page as well.
std::string Collapsed(const std::string& message) {
  static const std::regex kSpace(R"(\s+)");
  return std::regex_replace(message, kSpace, " ");
}

// A message with a name, number or path in it is split at that spot, and its fixed pieces are
// listed in texts. Each piece is looked for by itself; neither their order nor their distance is
// checked.
struct Explained {
  const char* id;  // the place on the page that explains the message
  std::vector<std::string> texts;
};

// Returns a std::string, which lets the table join it to literals with +; two plain char pointers
// could not be added.
std::string Base(const char* extension) { return std::string(kProjectBaseName) + extension; }

// The table is built at the first call and later calls share it. Being local to the function, it
// reads the program's constants when a test runs and not while static objects are still being set
// up.
const std::vector<Explained>& Messages() {
  // A new message needs a row here and an element with the same id on the page. Cut its text where
  // the program fills something in: "FAQ index file: " and " not found. Click &Create to generate
  // it, then try again." stand on the two sides of the file's name.
  static const std::vector<Explained> kMessages = {
      // Opening a project
      {"same-folder", {"Can't open FAQ in same folder as Tavrik itself"}},
      {"root-folder", {"FAQs aren't permitted in the root folder of a drive."}},
      {"missing-project-file", {"Missing " + Base(".TQA") + " file in "}},
      {"missing-question-list", {"Missing " + Base(".TXT") + " file in "}},
      {"not-a-project-file",
       {"This is not a TAVRIK.TQA file", "Your Tavrik project file must be named TAVRIK.TQA"}},
      {"one-instance",
       {"You may only start one instance of Tavrik unless you set Tavrik up for Pro Mode.",
        "Please see the documentation for further instructions."}},
      {"first-time", {kFirstTimeQuestion}},
      {"template-missing",
       {"Main template file missing:", "Answer template file missing:",
        "Full FAQ template file missing:"}},
      {"html-folder-missing", {"HTML folder missing:"}},
      {"undefined-format",
       {"Undefined special text type: ", "Tavrik has added a new unformatted ",
        "Please choose Special Text formats from the FAQ menu and enter formatting."}},
      {"not-a-number", {" is not a number from -32768 to 32767"}},
      // Create
      {"cant-locate-template",
       {"Can't locate file: ", "Please try again after ensuring that file is in correct folder."}},
      {"plain-file-name",
       {"Can't create web pages: the setting ", " must be a plain file name, not ",
        "Pages are written only into the HTML folder, "}},
      {"html-folder-refused",
       {"Can't create web pages in ", ": the setting [IO] HTMLDir makes it ",
        "Please give the web pages a folder of their own.", "the file-system root",
        "the FAQ folder", "a folder inside the FAQ folder",
        "a folder that holds the project folder"}},
      {"missing-marker", {"Missing or incorrect ", " tag in "}},
      {"marker-order", {" comes before ", "<TOCEND> comes before <TOCSTART>"}},
      {"missing-list-file",
       {"Tavrik can't create web pages without this file.",
        "Can't continue to create web pages without this file."}},
      {"missing-answer",
       {"Missing file: ", "Missing Answer file: ", "which contains the answer to the Question:",
        "Omitting this Question/Answer from Main FAQ page"}},
      {"unsafe-name", {"Skipping entry with unsafe answer file name: "}},
      {"insert-left-out",
       {"The @INSERT file ", "The insert file ", " is left out (",
        ", outside the project folder and the folders listed in TAVRIK.INI, [Security] "
        "IncludeFolders",
        "a hidden file", "not a regular file"}},
      {"insert-limit",
       {"Inserting stopped at ", " MB of inserted text and ",
        " inserts named by inserted files. The rest of it stays as written."}},
      {"insert-unclosed", {"has no closing"}},
      {"include-missing", {"Can't locate INCLUDE file: "}},
      {"search-script",
       {std::string("The search box on your pages needs the program's file ") + kSearchScriptData +
            ", which can't be found.",
        std::string("Your pages were made without ") + kSearchScriptName +
            "; please reinstall Tavrik."}},
      {"on-hold", {"This question is on Hold. Please remove the Hold, then try again."}},
      {"mashing", {"STOP MASHING ON KEYS WHILE YOU CLICK STUFF!!!"}},
      {"no-such-entry", {"There is no entry with the reference line "}},
      // View
      {"outdated-html",
       {"FAQ contents or settings have changed, so your FAQ HTML may be out of date."}},
      {"page-not-found", {" not found. Re-generate it, then try again."}},
      {"index-not-found",
       {"FAQ index file: ", " not found. Click &Create to generate it, then try again."}},
      // Upload
      {"missing-upload-settings",
       {"Missing FTPSite, UserName, Password or UploadTo information.",
        "Please click Settings and fill in this info."}},
      {"upload-outdated",
       {"You haven't generated HTML since you last added to/edited your FAQ information.",
        "Do you still want to upload?"}},
      {"nothing-to-upload", {"There is nothing to upload: ", " holds no file of the types "}},
      {"bad-server-setting",
       {"WebSite/FTPSite is ",
        "it must name a server, as in \"ftp.example.org\" or \"ftp.example.org:2121\".",
        "its port must be a number from 1 to 65535.", "WebSite/FTPSecurity is ",
        "it must be \"TLS\", \"PLAIN\" or empty.",
        "The server's name is not valid: ", "Not a valid SFTP address: host "}},
      {"cannot-upload-to",
       {"This program cannot upload to ", "The command-line FTP client cannot upload to ",
        "://\" addresses are not available."}},
      {"no-ftp-client",
       {"No command-line FTP client was found: install tnftp (or an \"ftp\" program)"}},
      {"tls-refused", {"The server refused TLS, which this upload requires. It answered: "}},
      {"login-refused", {" refused the user name or password ("}},
      {"host-key-unknown",
       {" is not known yet.", "Do you trust this server and record its key?",
        " is not a known host: its key ", " is in no known-hosts file.", " was not accepted.",
        "The upload was stopped before the password was sent."}},
      {"host-key-revoked", {" is marked as revoked in "}},
      {"host-key-changed",
       {" has changed: the server now sends ", "Someone may be listening in on the connection.",
        "If the server's key was really replaced, remove its old line from that file."}},
      {"server-stopped",
       {" stopped answering: nothing came for ", "The transfer stopped unfinished.",
        "Not connected to the server.", "Not connected to the SFTP server."}},
      {"remote-name", {"Not a file name on the server: "}},
      {"file-gone", {"File not found: "}},
      {"live-connection", {"You must have a live internet connection to upload."}},
      // The forms of an unexpected error
      {"error-reports", {"Error: ", " in: ", "(Error #: "}},
  };
  return kMessages;
}

TEST(TroubleshootingPageTest, ExplainsEveryMessageUnderItsOwnPlace) {
  const std::string html = ReadFileBytes(kPage.string());
  // An empty page ends the test here with the path, instead of one failure for each message and
  // piece.
  ASSERT_FALSE(html.empty()) << kPage;
  const std::string text = ReadableText(html);
  for (const Explained& message : Messages()) {
    // Adds the row's id to failures below, since a short piece such as " in: " would not tell
    // which message it belongs to.
    SCOPED_TRACE(message.id);
    // Ids are looked up in the raw HTML because ReadableText drops attributes along with their
    // tags. The blank in front keeps "data-id=" from counting, and the closing quote keeps a
    // longer id from passing for a shorter one. The page must write the attribute with double
    // quotes.
    EXPECT_NE(html.find(std::string(" id=\"") + message.id + "\""), std::string::npos)
        << "no place for the message";
    // The checks in this loop do not stop the test, so one run lists all the pieces the page
    // lacks.
    for (const std::string& fixed : message.texts) {
      EXPECT_NE(text.find(Collapsed(fixed)), std::string::npos) << "not quoted: " << fixed;
    }
  }
}

// An error report shows its number and description; the page explains each.
TEST(TroubleshootingPageTest, ExplainsEveryErrorNumber) {
  const std::string html = ReadFileBytes(kPage.string());
  // The numbers are written out because C++ cannot loop over an enum. A new ErrorNumber is checked
  // once it is added here.
  for (const ErrorNumber number :
       {ErrorNumber::InvalidCall, ErrorNumber::Overflow, ErrorNumber::OutOfMemory,
        ErrorNumber::SubscriptOutOfRange, ErrorNumber::TypeMismatch, ErrorNumber::BadFileName,
        ErrorNumber::FileNotFound, ErrorNumber::DeviceIo, ErrorNumber::FileAlreadyExists,
        ErrorNumber::DiskFull, ErrorNumber::InputPastEnd, ErrorNumber::PermissionDenied,
        ErrorNumber::PathFileAccess, ErrorNumber::PathNotFound, ErrorNumber::ApplicationDefined}) {
    // The row is compared as raw markup: number cell and description cell must follow each other
    // with no line break or blank between them, and the scope attribute must be written just so.
    // The description goes in unescaped. The cast is there to get the number that is shown instead
    // of the enumerator.
    const std::string row = "<th scope=\"row\">" + std::to_string(static_cast<int>(number)) +
                            "</th><td>" + std::string(ClassicDescription(number)) + "</td>";
    // The failure prints the whole expected row, which shows the markup the page needs.
    EXPECT_NE(html.find(row), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace tavrik
