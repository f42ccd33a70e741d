/*
 * Turns a language number, given as text, into a dictionary name by a linear search of a fixed
 * table, and finds the folder that holds the pair of files for such a name. The two functions
 * share no state: the name from the first is what the second takes. Both answer with an empty
 * optional when nothing fits, so the caller has to test each result.
 */
#include "editing/spell_language.h"

#include <charconv>

#include "core/files.h"
#include "core/paths.h"

namespace tavrik {

namespace {

// Several numbers may share a dictionary, as 1034 and 3082 do with es_ES. The first row with a
// number wins, so a second row for the same number would never be reached.
struct LanguageRow {
  int id;
  const char* dictionary;
};

// Windows language numbers and the dictionaries that Debian's hunspell-*
// packages install for them.
constexpr LanguageRow kLanguages[] = {
    {1025, "ar"},    {1026, "bg_BG"},  {1027, "ca_ES"},  {1029, "cs_CZ"}, {1030, "da_DK"},
    {1031, "de_DE"}, {1032, "el_GR"},  {1033, "en_US"},  {1034, "es_ES"}, {1035, "fi_FI"},
    {1036, "fr_FR"}, {1037, "he_IL"},  {1038, "hu_HU"},  {1039, "is_IS"}, {1040, "it_IT"},
    {1043, "nl_NL"}, {1044, "nb_NO"},  {1045, "pl_PL"},  {1046, "pt_BR"}, {1048, "ro_RO"},
    {1049, "ru_RU"}, {1050, "hr_HR"},  {1051, "sk_SK"},  {1052, "sq_AL"}, {1053, "sv_SE"},
    {1054, "th_TH"}, {1055, "tr_TR"},  {1057, "id_ID"},  {1058, "uk_UA"}, {1059, "be_BY"},
    {1060, "sl_SI"}, {1061, "et_EE"},  {1062, "lv_LV"},  {1063, "lt_LT"}, {1066, "vi_VN"},
    {1067, "hy_AM"}, {1069, "eu_ES"},  {1071, "mk_MK"},  {1079, "ka_GE"}, {1081, "hi_IN"},
    {1086, "ms_MY"}, {1087, "kk_KZ"},  {1106, "cy_GB"},  {1110, "gl_ES"}, {2052, "zh_CN"},
    {2055, "de_CH"}, {2057, "en_GB"},  {2058, "es_MX"},  {2060, "fr_BE"}, {2064, "it_CH"},
    {2067, "nl_BE"}, {2068, "nn_NO"},  {2070, "pt_PT"},  {2077, "sv_FI"}, {2108, "ga_IE"},
    {3079, "de_AT"}, {3081, "en_AU"},  {3082, "es_ES"},  {3084, "fr_CA"}, {4103, "de_LU"},
    {4105, "en_CA"}, {4108, "fr_CH"},  {5129, "en_NZ"},  {5132, "fr_LU"}, {6153, "en_IE"},
    {7177, "en_ZA"}, {11274, "es_AR"}, {16393, "en_IN"},
};

}  // namespace

std::optional<std::string> DictionaryNameForLanguage(std::string_view languageId) {
  int id = 0;
  const char* end = languageId.data() + languageId.size();
  auto [stop, error] = std::from_chars(languageId.data(), end, id);
  // Empty text and numbers too large for an int set the error. The second test refuses leftovers:
  // "1033x" parses as 1033 but stops before the x.
  if (error != std::errc() || stop != end) return std::nullopt;
  for (const LanguageRow& row : kLanguages) {
    if (row.id == id) return std::string(row.dictionary);
  }
  return std::nullopt;
}

std::optional<DictionaryFiles> FindDictionary(std::string_view name,
                                              const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    DictionaryFiles files{JoinPath(folder, std::string(name) + ".aff"),
                          JoinPath(folder, std::string(name) + ".dic")};
    // Both files must lie in the same folder; an .aff here is not paired with a .dic from a later
    // folder.
    if (FileExists(files.affixPath) && FileExists(files.wordsPath)) return files;
  }
  return std::nullopt;
}

}  // namespace tavrik
