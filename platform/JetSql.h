#pragma once
// The SQL dialect the suite writes, on SQLite.
//
// translate() rewrites a statement: "double-quoted" texts become 'quoted' ones, #date# literals
// (month/day/year, or year-month-day, with an optional time) become 'YYYY-MM-DD[ HH:MM:SS]'
// texts, chains of `a & b` become jet_concat(a, b) (Null counts as the empty text), and the
// function names Left( and Right( (keywords in SQLite) become jet_left( and jet_right(.
// Words SQLite reserves but the dialect uses as names (INDEX, ...) are bracketed, and a
// numeric function's result compared with a quoted number (Val(X) > '0') is compared with the
// number. Square-bracket names, quoted texts, comments and parameters pass unchanged; nesting
// deeper than the engine's own limit is error 3075.
//
// registerJet() gives a connection what the dialect needs at run time: the dialect's order of
// texts as the collation kNoCase and the key jet_fold(text) (accented letters and ñ fold; SQLite's
// own NOCASE, which folds ASCII alone, is left as every reader computes it), LIKE with the wildcards
// "*", "?", "#" and [list], compared without regard to case, and the functions Nz, Val, Format,
// UCase, LCase, Left, Right, Mid, Len, IsNumeric (1 or 0) and jet_concat (IIf and Trim are
// SQLite's own).
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Date.h"

struct sqlite3;

namespace platform::JetSql {

std::string translate(const std::string& sql);
// False when translate() would give the text back unchanged: a cheap scan for what the dialect
// rewrites (double quotes, #dates#, &, brackets, comments, words it rewrites or brackets, deep
// nesting, a text left open). True whenever in doubt.
bool needsTranslation(std::string_view sql);
// The text between two quote characters, each quote inside doubled ('it''s', "a""b").
std::string quoted(const std::string& text, char quote);
void registerJet(sqlite3* db);
// Keeps the keys the suite stores (PERSONAS.NOMBRE_ORDEN, foldNoCase of NOMBRE) on a connection
// that writes: rows it writes get their keys in the same statement, rows another program wrote
// or renamed since (their key left empty by the file's own plain triggers) get theirs now, and a
// file whose triggers call the suite's functions gets the plain design. A file that cannot be
// written now is mended at a later opening.
void keepStoredKeys(sqlite3* db);
// A SELECT DISTINCT without ORDER BY gives its rows in ascending order of its columns, as the
// suite's engine does: the translated text with "ORDER BY 1, ..., n" added, or unchanged.
std::string orderDistinct(const std::string& translated, int columns);

// The collation of compareNoCase, for queries only: a file's indexes and keys use the built-in
// collations, or BINARY over foldNoCase keys the suite stores, so that any reader checks them.
inline constexpr const char* kNoCase = "JET_NOCASE";
// Text comparison without regard to case, accented letters and ñ included, with Ñ a letter of
// its own between N and O: <0, 0 or >0.
int compareNoCase(std::string_view a, std::string_view b);
// The key of a text in that order (every character upper-cased, as UTF-8, an Ñ as "N" and
// U+10FFFF): two keys compare as bytes (BINARY) as compareNoCase compares their texts.
std::string foldNoCase(std::string_view s);
// The LIKE of the dialect: "*" any run, "?" one character, "#" one digit, "[abc]", "[a-z]",
// "[!abc]"; case ignored.
bool like(std::string_view text, std::string_view pattern);

// Dates as the database holds them: "YYYY-MM-DD", with " HH:MM:SS" when there is a time.
std::optional<vb::Date> parseIsoDate(const std::string& text);
std::string isoDateText(const vb::Date& date);

}  // namespace platform::JetSql
