/*
 * Runs statements in the Jet dialect on SQLite files and turns engine failures into RuntimeErrors
 * with dbErr numbers. Opening checks the file, locks it through a descriptor of its own, opens the
 * engine on that same file and sets up the connection. A statement's text is translated, prepared
 * or taken from a cache, bound, and then run to its end or handed to a cursor, from which a RowSet
 * can be filled. Caches and counters belong to one Database and have no lock, while the lock
 * descriptors are shared by the whole process under a mutex.
 */
#include "platform/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/DatabaseFile.h"
#include "platform/EngineOpens.h"
#include "platform/FailureCause.h"
#include "platform/FieldValue.h"
#include "platform/Files.h"
#include "platform/JetSql.h"
#include "platform/OpenFolder.h"
#include "platform/SharedFolder.h"
#include "platform/Texts.h"
#include "platform/WorkFolder.h"
#include "runtime/Strings.h"

namespace platform {

// Lets a Statement finalise its handle when it is reset or goes out of scope, also while an
// exception unwinds; the error paths below rely on this.
void StatementFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

namespace {

// Prepares one statement under its owner; the owner is empty when the text holds none.
int prepareOwned(sqlite3* db, const char* sql, int bytes, Statement& out, const char** tail = nullptr) {
    // On failure the engine sets this to null too, so callers look at the code first to tell an
    // error from a text without a statement. A bytes value of -1 reads up to the terminating zero.
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, bytes, &raw, tail);
    out.reset(raw);
    return rc;
}

// The byte range of the exclusive-access lock: far beyond any data and SQLite's own locks.
constexpr off_t kLockOffset = static_cast<off_t>(1) << 62;
// The ordinary table that holds stored queries. createQueryDef makes it when the first one is
// stored, and tableNames leaves it out.
constexpr const char* kQueryTable = "ZSYS_QUERIES";

[[noreturn]] void raiseDb(long number, const std::string& description) { throw vb::RuntimeError(number, description); }

// A failed system call on a database file: its cause, then the engine's text.
[[noreturn]] void raiseDbErrno(long number, int err, const std::string& engineText) {
    raiseDb(number, withCause(causeOfErrno(err), engineText + std::strerror(err) + "."));
}

// The cause of the connection's last failure: the place of the file when it is lost or read-only
// (the engine's failure to open or write a file says nothing of it), the system's when the engine
// failed on a system call, else the engine's own. file: the database's path when the connection
// has none yet (an open that failed).
std::string sqliteCause(sqlite3* db, int ext, const std::string& file = {}) {
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xFF is 19, SQLITE_CONSTRAINT.
    const int primary = ext & 0xFF;
    const int err = db ? sqlite3_system_errno(db) : 0;
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY) {
        const char* own = db ? sqlite3_db_filename(db, "main") : nullptr;
        if (std::string place = databasePlaceCause(own && *own ? std::string(own) : file); !place.empty()) return place;
    }
    // The system's error number is used only for codes that a failed system call can produce; with
    // another kind of failure it may be left over from an earlier one.
    if (err != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL))
        return causeOfErrno(err);
    return causeOfSqlite(ext);
}

// Skips blanks and opening parentheses, then takes letters only: " (select 1" gives SELECT. A text
// that begins with a comment gives an empty string, so callers comparing the verb take it for none
// they know.
std::string firstWord(const std::string& sql) {
    size_t i = sql.find_first_not_of(" \t\r\n(");
    if (i == std::string::npos) return {};
    size_t j = i;
    while (j < sql.size() && std::isalpha(static_cast<unsigned char>(sql[j]))) ++j;
    return vb::UCase(sql.substr(i, j - i));
}

// Maps the connection's last error onto the engine's numbers; the message stays SQLite's.
[[noreturn]] void raiseSqlite(sqlite3* db, int rc, const std::string& sql) {
    // Code and text come from the connection, so this must run before another call on it replaces
    // them; rc serves only when db is null.
    int ext = db ? sqlite3_extended_errcode(db) : rc;
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    long number = dbErrGeneric;
    // The constraint kinds share one primary code, so the extended code is matched first, and the
    // remaining failures are judged by primary code.
    switch (ext) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID: number = dbErrDuplicateKey; break;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        // SQLite has one foreign key code for both directions. A failed DELETE is reported as rows
        // that still refer to the deleted one; any other verb, or an empty text, as a row whose
        // parent is missing.
        number = firstWord(sql) == "DELETE" ? dbErrRelatedRecords : dbErrNoRelatedRecord;
        break;
    case SQLITE_CONSTRAINT_NOTNULL: number = dbErrNullValue; break;
    case SQLITE_CONSTRAINT_CHECK: number = dbErrCheck; break;
    default:
        switch (ext & 0xFF) {
        case SQLITE_READONLY: number = dbErrReadOnlyDb; break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: number = dbErrLocked; break;
        case SQLITE_NOTADB: number = dbErrNotDatabase; break;
        case SQLITE_CANTOPEN: number = dbErrNotFound; break;
        case SQLITE_ERROR:
            // SQLITE_ERROR covers many faults, so the message decides. An unknown column is
            // reported as a missing parameter because Jet takes a name it cannot resolve for a
            // parameter that was not supplied.
            if (msg.rfind("no such table", 0) == 0)
                number = dbErrNoSuchTable;
            else if (msg.rfind("no such column", 0) == 0)
                number = dbErrTooFewParams;
            else if (msg.find("syntax error") != std::string::npos || msg == "parser stack overflow" ||
                     msg.rfind("Expression tree is too large", 0) == 0)
                number = dbErrSyntax;
            break;
        default: break;
        }
    }
    raiseDb(number, withCause(sqliteCause(db, ext), msg));
}

// Takes off one leading sign, so ":id", "@id" and "id" stand for the same parameter once compared
// without case.
std::string stripParamPrefix(const std::string& name) {
    if (!name.empty() && (name[0] == ':' || name[0] == '@' || name[0] == '$')) return name.substr(1);
    return name;
}

// Brackets and case both drop out of the comparison: [Name] equals NAME.
bool sameName(const std::string& a, const std::string& b) {
    return JetSql::compareNoCase(bareName(a), bareName(b)) == 0;
}

// Empty and Null both become SQL NULL. An object has no stored form and raises a type mismatch
// before the statement is stepped.
void bindValue(sqlite3_stmt* stmt, int index, const vb::Variant& v) {
    switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: sqlite3_bind_null(stmt, index); break;
    case vb::VarType::Boolean: sqlite3_bind_int(stmt, index, v.asBool() ? 1 : 0); break;
    case vb::VarType::Long: sqlite3_bind_int64(stmt, index, v.asLong()); break;
    case vb::VarType::Double: sqlite3_bind_double(stmt, index, v.asDouble()); break;
    case vb::VarType::Currency: {
        vb::Currency c = v.asCurrency();
        // raw() counts units of 1/kScale, so no remainder means a whole amount. That is bound as
        // an integer, which readColumn turns back through fromLong; an amount with a fraction goes
        // as a double.
        if (c.raw() % vb::Currency::kScale == 0)
            sqlite3_bind_int64(stmt, index, c.raw() / vb::Currency::kScale);
        else
            sqlite3_bind_double(stmt, index, c.toDouble());
        break;
    }
    case vb::VarType::Date: {
        // Dates are stored as text and come back through parseIsoDate when the column is declared
        // as a date. SQLITE_TRANSIENT makes the engine copy the text, which dies at the end of
        // this case.
        std::string t = JetSql::isoDateText(v.asDate());
        sqlite3_bind_text(stmt, index, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case vb::VarType::String:
        sqlite3_bind_text(stmt, index, v.asString().data(), static_cast<int>(v.asString().size()), SQLITE_TRANSIENT);
        break;
    case vb::VarType::Object: vb::raise(vb::errTypeMismatch);
    }
}

enum class ColKind { Plain, Date, Money, Flag };

// SQLite keeps types by value, so the declared type tells what a column is meant to hold. An
// expression such as SUM(Price) has no declaration and is Plain, so it comes back as a bare
// number. DATE and TIME count as parts of a word, so DATETIME and TIMESTAMP are both Date, while
// BIT must be the whole declaration.
ColKind kindOf(const char* decl) {
    if (!decl) return ColKind::Plain;
    std::string u = vb::UCase(decl);
    if (u.find("DATE") != std::string::npos || u.find("TIME") != std::string::npos) return ColKind::Date;
    if (u.find("CURRENCY") != std::string::npos || u.find("MONEY") != std::string::npos) return ColKind::Money;
    if (u == "BIT" || u.find("BOOL") != std::string::npos || u == "YESNO" || u == "LOGICAL") return ColKind::Flag;
    return ColKind::Plain;
}

// Looks at the stored type first and the declared kind second, since a SQLite column can hold a
// different type in another row.
vb::Variant readColumn(sqlite3_stmt* stmt, int i, ColKind kind) {
    int type = sqlite3_column_type(stmt, i);
    if (type == SQLITE_NULL) return vb::Null;
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        if (kind == ColKind::Flag) return sqlite3_column_int64(stmt, i) != 0;
        if (kind == ColKind::Money) {
            if (type == SQLITE_INTEGER) return vb::Currency::fromLong(sqlite3_column_int64(stmt, i));
            return vb::Currency::fromDouble(sqlite3_column_double(stmt, i));
        }
        // A fractional number in a date column is read as a serial date. An integer there is not:
        // it goes on to the plain whole numbers below.
        if (kind == ColKind::Date && type == SQLITE_FLOAT) return vb::Date::fromSerial(sqlite3_column_double(stmt, i));
        if (type == SQLITE_INTEGER) {
            sqlite3_int64 n = sqlite3_column_int64(stmt, i);
            // The run-time's Long has 32 bits: 2147483647 stays a whole number, and 2147483648
            // comes back as a double.
            if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int32_t>(n);
            return static_cast<double>(n);
        }
        return sqlite3_column_double(stmt, i);
    }
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    // The length comes from the engine, so a text with a zero byte inside stays whole. It is asked
    // for after sqlite3_column_text, which settles the encoding being measured.
    std::string s(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
    // A text that does not parse as its declared kind is returned as it stands, so one odd value
    // does not stop the row from being read.
    if (kind == ColKind::Date)
        if (auto d = JetSql::parseIsoDate(s)) return *d;
    if (kind == ColKind::Money && !s.empty()) {
        try {
            return vb::Currency::fromDecimalText(s);
        } catch (const std::exception&) {}
    }
    return s;
}

// A forward-only cursor on a prepared statement.
class ForwardCursor : public Recordset {
public:
    // The cursor owns the statement before the first step, so a first row that fails finalises it.
    ForwardCursor(DatabaseRef owner, sqlite3* db, Statement stmt, std::string sql, long* rowsRead)
        : m_owner(std::move(owner)), m_db(db), m_stmt(std::move(stmt)), m_sql(std::move(sql)), m_rowsRead(rowsRead) {
        // Names and kinds are read once and used again for each row. The step that follows puts a
        // new cursor on its first row, or at eof when there is none.
        int n = sqlite3_column_count(m_stmt.get());
        for (int i = 0; i < n; ++i) {
            m_names.emplace_back(sqlite3_column_name(m_stmt.get(), i));
            m_kinds.push_back(kindOf(sqlite3_column_decltype(m_stmt.get(), i)));
        }
        step();
    }
    ~ForwardCursor() override { close(); }
    bool eof() const override { return m_eof; }
    void moveNext() override {
        if (m_eof) raiseDb(dbErrNoCurrentRecord, "No current record.");
        step();
    }
    void close() override {
        // Finalising ends the statement's read on the database. Setting m_eof makes a later
        // value() or moveNext() raise instead of reaching a statement that is gone.
        m_stmt.reset();
        m_eof = true;
    }
    bool isOpen() const override { return m_stmt != nullptr; }
    // The rows read so far, not the size of the result: a forward cursor cannot know that before
    // its end.
    long recordCount() const override { return m_count; }
    const vb::Variant& value(int index) const override {
        if (m_eof) raiseDb(dbErrNoCurrentRecord, "No current record.");
        if (index < 0 || index >= fieldCount()) raiseDb(dbErrItemNotFound, "Item not found in this collection.");
        return m_row[static_cast<size_t>(index)];
    }

private:
    void step() {
        if (!m_stmt) {
            m_eof = true;
            return;
        }
        int rc = sqlite3_step(m_stmt.get());
        if (rc == SQLITE_ROW) {
            // The values are copied out of the statement here, so a reference given by value()
            // holds until the next step and does not depend on the engine's buffers.
            m_row.clear();
            for (int i = 0; i < fieldCount(); ++i)
                m_row.push_back(readColumn(m_stmt.get(), i, m_kinds[static_cast<size_t>(i)]));
            ++m_count;
            ++*m_rowsRead;
            m_eof = false;
        } else if (rc == SQLITE_DONE) {
            m_eof = true;
        } else {
            m_eof = true;
            // The reset ends the failed run and leaves the connection's error in place for
            // raiseSqlite to read.
            sqlite3_reset(m_stmt.get());
            raiseSqlite(m_db, rc, m_sql);
        }
    }

    // Keeps the Database alive as long as the cursor: m_db is its handle and m_rowsRead points at
    // its counter.
    DatabaseRef m_owner;
    sqlite3* m_db;
    Statement m_stmt;
    std::string m_sql;
    std::vector<ColKind> m_kinds;
    std::vector<vb::Variant> m_row;
    long m_count = 0;
    long* m_rowsRead;
    bool m_eof = true;
};

}  // namespace

// Takes off one pair of brackets, only when both ends have them: [Order Date] gives Order Date,
// and a lone "[" stays as it is.
std::string bareName(const std::string& name) {
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') return name.substr(1, name.size() - 2);
    return name;
}

// ---- Params, Recordset, RowSet ----------------------------------------------------------------

Params& Params::set(const std::string& name, const vb::Variant& value) {
    // A name set twice, in any case and with or without its prefix, replaces the earlier value.
    // prepare takes the first match it finds, so a second entry would go unused.
    std::string bare = stripParamPrefix(name);
    for (auto& [n, v] : m_named)
        if (JetSql::compareNoCase(n, bare) == 0) {
            v = value;
            return *this;
        }
    m_named.emplace_back(bare, value);
    return *this;
}

const std::string& Recordset::fieldName(int index) const {
    if (index < 0 || index >= fieldCount()) raiseDb(dbErrItemNotFound, "Item not found in this collection.");
    return m_names[static_cast<size_t>(index)];
}

namespace {
bool asciiName(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
}  // namespace

// Tries the column after the last one found, then the index of bare names, and scans the columns
// only when a name is not ASCII; -1 means no match. m_next is a shortcut and does not change the
// answer. Though const, the method fills caches, so two threads must not use one recordset
// unguarded.
int Recordset::fieldIndex(const std::string& name) const {
    if (!m_indexed) {
        // The index is built once, at the first lookup, so the names must be complete by then and
        // must not change afterwards.
        m_indexed = true;
        m_indexAscii = std::all_of(m_names.begin(), m_names.end(), [](const std::string& n) { return asciiName(n); });
        if (m_indexAscii) {
            for (size_t i = 0; i < m_names.size(); ++i) {
                m_bareNames.push_back(bareName(m_names[i]));
                // emplace keeps the first of repeated names. With columns ID, Name, ID the third
                // gets false here, so the shortcuts below pass it over and a lookup of ID gives 0
                // from wherever m_next stands.
                m_firstOfName.push_back(m_index.emplace(m_bareNames.back(), static_cast<int>(i)).second);
            }
        }
    }
    // Fields are mostly asked for in their order and by their own names: the one after the last
    // found, spelt as it is, needs no other test.
    if (m_indexAscii && !m_names.empty()) {
        // Past the last column the guess goes back to the first, because a loop over rows asks for
        // the same fields again.
        size_t at = m_next < m_names.size() ? m_next : 0;
        if (m_firstOfName[at] && name == m_names[at]) {
            m_next = at + 1;
            return static_cast<int>(at);
        }
    }
    std::string_view bare = name;
    if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
    // An ASCII name equals, without regard to case, only ASCII names.
    if (m_indexAscii && asciiName(bare)) {
        size_t at = m_next < m_bareNames.size() ? m_next : 0;
        if (at < m_bareNames.size() && m_firstOfName[at] && vb::foldedSame(bare, m_bareNames[at])) {
            m_next = at + 1;
            return static_cast<int>(at);
        }
        auto it = m_index.find(bare);
        if (it == m_index.end()) return -1;
        m_next = static_cast<size_t>(it->second) + 1;
        return it->second;
    }
    // Reached when a column or the name asked for has a byte beyond ASCII. The first match in
    // column order wins, as it does in the index.
    for (size_t i = 0; i < m_names.size(); ++i)
        if (sameName(m_names[i], name)) return static_cast<int>(i);
    return -1;
}

const vb::Variant& Recordset::value(const std::string& name) const {
    int i = fieldIndex(name);
    if (i < 0) raiseDb(dbErrItemNotFound, "Item not found in this collection: '" + name + "'.");
    return value(i);
}

// The names belong to the base class, whose members a derived constructor cannot put in its
// initialiser list, so they are assigned in the body.
RowSet::RowSet(std::vector<std::string> names, std::vector<std::vector<vb::Variant>> rows) : m_rows(std::move(rows)) {
    m_names = std::move(names);
}

// Stepping off the last row is allowed and leads to eof; only a further step raises. movePrevious
// treats the other end in the same way.
void RowSet::moveNext() {
    if (eof()) raiseDb(dbErrNoCurrentRecord, "No current record.");
    ++m_pos;
}

void RowSet::movePrevious() {
    if (bof()) raiseDb(dbErrNoCurrentRecord, "No current record.");
    --m_pos;
}

// Positions count from 0: with three rows 0 to 2 are accepted, and 3 raises instead of meaning the
// end.
void RowSet::absolutePosition(long pos) {
    if (pos < 0 || pos >= recordCount()) raiseDb(dbErrNoCurrentRecord, "No current record.");
    m_pos = pos;
}

const vb::Variant& RowSet::value(int index) const {
    if (eof() || bof()) raiseDb(dbErrNoCurrentRecord, "No current record.");
    if (index < 0 || index >= fieldCount()) raiseDb(dbErrItemNotFound, "Item not found in this collection.");
    return m_rows[static_cast<size_t>(m_pos)][static_cast<size_t>(index)];
}

// The position changes only on a match, so after a miss the set stays where it was. A negative
// start is read as 0, and one beyond the last row finds nothing. findNext passes m_pos + 1, so the
// current row is not found again.
bool RowSet::findFrom(long start, const std::string& field, const vb::Variant& value) {
    int f = fieldIndex(field);
    if (f < 0) raiseDb(dbErrItemNotFound, "Item not found in this collection: '" + field + "'.");
    for (long r = std::max(0L, start); r < recordCount(); ++r) {
        if (sameFieldValue(m_rows[static_cast<size_t>(r)][static_cast<size_t>(f)], value)) {
            m_pos = r;
            return true;
        }
    }
    return false;
}

// The field names are resolved before the scan, so an unknown one raises even when the set has no
// rows. A row must meet all the criteria; with an empty list the first row counts as a match.
bool RowSet::findFirst(const std::vector<std::pair<std::string, vb::Variant>>& criteria) {
    std::vector<int> campos;
    for (const auto& [field, value] : criteria) {
        int f = fieldIndex(field);
        if (f < 0) raiseDb(dbErrItemNotFound, "Item not found in this collection: '" + field + "'.");
        campos.push_back(f);
    }
    for (long r = 0; r < recordCount(); ++r) {
        const auto& fila = m_rows[static_cast<size_t>(r)];
        bool hit = true;
        for (size_t i = 0; i < campos.size() && hit; ++i)
            hit = sameFieldValue(fila[static_cast<size_t>(campos[i])], criteria[i].second);
        if (hit) {
            m_pos = r;
            return true;
        }
    }
    return false;
}

bool RowSet::findFirst(const std::string& field, const vb::Variant& value) { return findFrom(0, field, value); }
bool RowSet::findNext(const std::string& field, const vb::Variant& value) { return findFrom(m_pos + 1, field, value); }

// ---- QueryDef ---------------------------------------------------------------------------------

QueryDef::QueryDef(DatabaseRef db, std::string name, std::string sql, std::vector<std::string> params)
    : m_db(std::move(db)),
      m_name(std::move(name)),
      m_sql(std::move(sql)),
      m_params(std::move(params)),
      m_values(m_params.size()) {}

std::vector<std::string> QueryDef::parameterNames() const { return m_params; }

// Brackets come off before the prefix, so [@id], @id and id all reach the parameter id. Values
// stay set after an opening, so a query can run again with just one of them changed.
void QueryDef::setParameter(const std::string& name, const vb::Variant& value) {
    std::string bare = stripParamPrefix(bareName(name));
    for (size_t i = 0; i < m_params.size(); ++i)
        if (JetSql::compareNoCase(m_params[i], bare) == 0) {
            m_values[i] = value;
            return;
        }
    raiseDb(dbErrItemNotFound, "Item not found in this collection: parameter '" + name + "' of '" + m_name + "'.");
}

// A parameter that was not set counts as missing, unlike one set to Null, which is passed on. The
// whole list is counted before raising, so with one of three set the message says "Expected 2".
std::unique_ptr<Recordset> QueryDef::openRecordset() const {
    Params p;
    long missing = 0;
    for (size_t i = 0; i < m_params.size(); ++i) {
        if (!m_values[i])
            ++missing;
        else
            p.set(m_params[i], *m_values[i]);
    }
    if (missing) raiseDb(dbErrTooFewParams, "Too few parameters. Expected " + std::to_string(missing) + ".");
    return m_db->openRecordset(m_sql, p);
}

// Looks the query up by name at each call, so a query deleted in the meantime gives an empty list.
std::vector<std::string> QueryDef::fieldNames() const {
    auto info = m_db->queryDefInfo(m_name);
    return info ? info->fields : std::vector<std::string>{};
}

bool ObjectDef::hasField(const std::string& field) const {
    return std::any_of(fields.begin(), fields.end(), [&](const std::string& f) { return sameName(f, field); });
}

// ---- Database ---------------------------------------------------------------------------------

namespace {

// Closing any descriptor of a file drops every POSIX lock this process holds on it, the engine's
// own included. So a descriptor of ours on a database file is closed only once no connection of
// this process has that file open; until then it is kept, with its own lock released, for the
// next connection to the file.
class LockDescriptors {
public:
    static LockDescriptors& instance() {
        static LockDescriptors d;
        return d;
    }
    // A kept descriptor of the file (its device and inode), opened for writing when asked, for a
    // connection being opened on it; -1 when there is none.
    int take(const struct stat& st, bool write) {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_files.find({st.st_dev, st.st_ino});
        if (it == m_files.end()) return -1;
        auto& kept = it->second.kept;
        for (auto k = kept.begin(); k != kept.end(); ++k) {
            // An exclusive lock needs a descriptor open for writing, so a read-only one is passed
            // over when write is asked for; a read-write one serves either request.
            if (write && (::fcntl(*k, F_GETFL) & O_ACCMODE) != O_RDWR) continue;
            int fd = *k;
            kept.erase(k);
            // Counted under the same mutex that took the descriptor out of kept, so a release on
            // another thread cannot bring the count to zero and drop the file's entry in between.
            ++it->second.open;
            return fd;
        }
        return -1;
    }
    // Reads the start of a file that a connection of this process has open through a descriptor
    // already there, since opening and closing one more would drop the engine's locks. False when
    // no connection has it open.
    bool readStart(const struct stat& st, char* buffer, size_t size, ssize_t& got) {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_files.find({st.st_dev, st.st_ino});
        if (it == m_files.end() || it->second.all.empty()) return false;
        // pread leaves the descriptor's offset alone, and the mutex keeps release() from closing
        // it during the read.
        got = ::pread(it->second.all.front(), buffer, size, 0);
        return true;
    }
    // A new descriptor of a file that a connection is being opened on.
    void opened(int fd) {
        std::lock_guard<std::mutex> guard(m_lock);
        File& file = m_files[keyOf(fd)];
        ++file.open;
        file.all.push_back(fd);
    }
    // The descriptor's lock released, and every kept descriptor of its file closed when no
    // connection of this process has the file open any more.
    void release(int fd) {
        // With l_start and l_len left at zero the range is the whole file, so the lock goes
        // whatever byte it lies on. The lock belongs to this open descriptor, so those of other
        // connections stay.
        struct flock fl {};
        fl.l_type = F_UNLCK;
        fl.l_whence = SEEK_SET;
        ::fcntl(fd, F_OFD_SETLK, &fl);
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_files.find(keyOf(fd));
        if (it == m_files.end()) {
            ::close(fd);
            return;
        }
        it->second.kept.push_back(fd);
        // With two connections on a file, the first release takes the count from 2 to 1 and only
        // parks its descriptor; the second takes it to 0 and closes both.
        if (--it->second.open > 0) return;
        for (int kept : it->second.kept) ::close(kept);
        m_files.erase(it);
    }

private:
    using Key = std::pair<dev_t, ino_t>;
    struct File {
        // Counts the connections that use the file, not its descriptors: a kept descriptor adds
        // nothing to it.
        long open = 0;
        std::vector<int> kept;
        std::vector<int> all;  // every descriptor of the file, in use or kept
    };
    // Device and inode identify the file itself, so two paths that lead to one file share one
    // entry.
    static Key keyOf(int fd) {
        struct stat st {};
        ::fstat(fd, &st);
        return {st.st_dev, st.st_ino};
    }
    std::mutex m_lock;
    std::map<Key, File> m_files;
};

// The journal of a read-write connection. A database other machines open (in the shared folder
// of a network installation, or the network database) keeps the rollback journal, deleted at the
// end of every change: the write-ahead log's index lives in memory shared by one machine's
// processes only. A file left in the log mode is switched back here, which the engine does only
// while no other connection holds it; otherwise the open is refused. On this machine alone a
// shared opening uses the log, so that two connections can write.
void chooseJournal(sqlite3* db, const std::string& path, bool exclusive, Database::Journal journal) {
    if (journal == Database::Journal::Keep) return;
    const bool rollback = journal == Database::Journal::Rollback || inSharedFolder(path);
    if (!rollback) {
        // An exclusive opening has no second writer to make room for, so it skips the log. The
        // result is not looked at because the connection also works in the mode the file already
        // has.
        if (!exclusive) sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
        return;
    }
    std::string mode;
    auto answer = [](void* out, int, char** values, char**) {
        if (values[0]) *static_cast<std::string*>(out) = values[0];
        return 0;
    };
    int rc = sqlite3_exec(db, "PRAGMA journal_mode", answer, &mode, nullptr);
    if (rc != SQLITE_OK) raiseSqlite(db, rc, {});  // busy beyond the wait: 3260
    if (mode == "delete") return;
    mode.clear();
    rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE", answer, &mode, nullptr);
    if (rc != SQLITE_OK || mode != "delete")
        raiseDb(dbErrExclusive, withCause(text(Txt::BdModoNoCompartible),
                                          "The database '" + path +
                                              "' is in use by another program in a mode that cannot be shared between "
                                              "machines; close it and open the database again."));
}

// The file's mark (PRAGMA user_version) that its indexes are ordered by the built-in collations.
constexpr int kIndexesSound = 1;

int userVersion(sqlite3* db) {
    int version = 0;
    sqlite3_exec(
        db, "PRAGMA user_version",
        [](void* out, int, char** values, char**) {
            if (values[0]) *static_cast<int*>(out) = std::atoi(values[0]);
            return 0;
        },
        &version, nullptr);
    return version;
}

// Earlier builds ordered the indexes by a NOCASE collation of their own, which the engine's
// built-in one and every other reader no longer agree with: a file without the mark has its
// indexes rebuilt once, in one transaction, and is marked. A file that cannot be written now (in
// use beyond the wait, a read-only file) is left as it is and mended at a later opening.
void mendIndexes(sqlite3* db) {
    if (userVersion(db) >= kIndexesSound) return;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    // The mark is read again now that BEGIN IMMEDIATE holds the write lock: another program may
    // have rebuilt the indexes between the first test and this point.
    const bool ok = userVersion(db) >= kIndexesSound ||
                    sqlite3_exec(db, ("REINDEX; PRAGMA user_version = " + std::to_string(kIndexesSound)).c_str(),
                                 nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    // A COMMIT that fails can leave the transaction open, which shows as autocommit 0. Rolling it
    // back keeps the new connection from starting its life inside a transaction.
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

[[noreturn]] void refuseFileAt(const std::string& path, const std::string& fault) {
    raiseDb(dbErrPermission,
            withCause(text(Txt::BdNoSeAbreQuitarla, path, fault), "Refused to open the database '" + path + "'."));
}

// The database's entry in its folder, held open: a plain file (no link, FIFO or device) of one
// name when it lies in the shared folder, where any member of the office group could have put a
// link to another user's file or a second name of it; nor may a journal or log beside it be
// anything but a plain file.
struct FileAt {
    OpenFolder folder;
    struct stat st {};
    std::string engineName;  // the name the engine is given: the resolved folder, then the file's name
};

FileAt fileAt(const std::string& path) {
    FileAt at{OpenFolder::holding(path), {}, {}};
    if (!at.folder.isOpen() || !at.folder.stat(at.folder.fileName(), at.st)) {
        // errno speaks only for a stat that failed in an open folder; a folder that did not open
        // carries its own number. A path with a missing folder is then reported like a missing
        // file.
        const int err = at.folder.isOpen() ? errno : at.folder.errorNumber();
        if (err == ENOENT || err == ENOTDIR)
            raiseDb(dbErrNotFound, withCause(causeOfErrno(ENOENT), "Could not find file '" + path + "'."));
        raiseDbErrno(dbErrPermission, err, "Cannot open the file '" + path + "': ");
    }
    if (const std::string fault = databaseFileFaults(at.st, path); !fault.empty()) refuseFileAt(path, fault);
    // A companion file that does not exist passes, since its stat fails. They are examined
    // beforehand because the engine opens them itself, by these names.
    for (const char* log : {"-journal", "-wal", "-shm"}) {
        struct stat beside {};
        const std::string name = at.folder.fileName() + log;
        if (at.folder.stat(name, beside) && !S_ISREG(beside.st_mode))
            refuseFileAt(path, text(Txt::BdASuLado, path + log, fileFaults(beside, false)));
    }
    // The engine is told to follow no link, which would also refuse a link among the folders of
    // the path. The resolved name has none, so a folder reached through a link still works.
    at.engineName = at.folder.resolvedName();
    return at;
}

// The descriptor that holds the database's lock: one kept from an earlier connection to the same
// file, or the entry opened through its folder and checked to be the file found there.
int lockDescriptor(const FileAt& at, const std::string& path, bool write, bool exclusive, bool readOnly) {
    int fd = LockDescriptors::instance().take(at.st, write);
    if (fd >= 0) return fd;
    const std::string& name = at.folder.fileName();
    fd = at.folder.open(name, write ? O_RDWR : O_RDONLY);
    // A shared read-write request can make do with a read-only descriptor, which is enough for a
    // shared lock; whether the file can be written is left for the engine to find out. An
    // exclusive request has no such way out, because its lock needs a writable descriptor.
    if (fd < 0 && errno != ENOENT && !exclusive && !readOnly) fd = at.folder.open(name, O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT)
            raiseDb(dbErrNotFound, withCause(causeOfErrno(ENOENT), "Could not find file '" + path + "'."));
        if (errno == ELOOP) refuseFileAt(path, fileFaults(at.st, false));
        raiseDbErrno(dbErrPermission, errno, "Cannot open the file '" + path + "': ");
    }
    // The name may have passed to another file since fileAt looked, so the descriptor itself is
    // compared with what was examined there.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_dev != at.st.st_dev || st.st_ino != at.st.st_ino || !S_ISREG(st.st_mode)) {
        ::close(fd);
        refuseFileAt(path, text(Txt::BdCambiaAlAbrir));
    }
    LockDescriptors::instance().opened(fd);
    return fd;
}

// Opens the connection behind a Database: the lock, the file, the dialect, the settings.
void openInto(sqlite3*& db, int& lockFd, const std::string& path, bool exclusive, bool readOnly,
              Database::Journal journal, bool mend) {
    // The lock is taken before the engine opens the file, so an exclusive holder is found before
    // the engine reads or recovers anything. db and lockFd are the Database's own members. lockFd
    // is set in the last line, so the failure paths here release the descriptor themselves, and
    // close() then has none to give back.
    guardEngineOpens();
    const FileAt at = fileAt(path);
    int fd = lockDescriptor(at, path, exclusive || !readOnly, exclusive, readOnly);
    struct flock fl {};
    // Shared openings hold read locks side by side, while an exclusive one asks for the write
    // lock, which conflicts with both kinds. As the lock belongs to the descriptor and not to the
    // process, two connections of one program exclude each other as well.
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockOffset;
    fl.l_len = 1;
    // F_OFD_SETLK does not wait: a conflict comes back at once as EAGAIN or EACCES.
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        // Saved first, because release() makes system calls that may change errno.
        int err = errno;
        LockDescriptors::instance().release(fd);
        if (err == EAGAIN || err == EACCES)
            raiseDb(dbErrExclusive, withCause(text(Txt::BdEnExclusiva),
                                              "The database '" + path + "' is opened exclusively by another user."));
        raiseDbErrno(dbErrPermission, err, "Cannot lock the file '" + path + "': ");
    }
    // The engine opens the file by the folder's resolved name, following no link, and must find
    // there the file just checked and locked.
    int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW;
    int rc = SQLITE_OK;
    bool other = false;
    {
        ExpectedFile expected(at.engineName, at.st.st_dev, at.st.st_ino);
        rc = sqlite3_open_v2(at.engineName.c_str(), &db, flags, nullptr);
        struct stat now {};
        // Either the check made during the open reports another file, or, when it saw none, the
        // name is looked up once more and must still lead to the device and inode that were
        // locked.
        other =
            expected.other() ||
            (rc == SQLITE_OK && !expected.seen() &&
             (!at.folder.stat(at.folder.fileName(), now) || now.st_ino != at.st.st_ino || now.st_dev != at.st.st_dev));
    }
    // The engine's handle goes before the descriptor, because closing a descriptor of the file
    // first would drop the engine's locks. A failed sqlite3_open_v2 usually leaves a handle too,
    // which has to be closed all the same.
    auto closeAll = [&] {
        sqlite3_close_v2(db);
        db = nullptr;
        LockDescriptors::instance().release(fd);
    };
    auto bail = [&](int code) {
        // Text, code and cause are read before closeAll, which gives up the handle they come from.
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        int ext = db ? sqlite3_extended_errcode(db) : code;
        const std::string cause = sqliteCause(db, ext, path);
        closeAll();
        if ((ext & 0xFF) == SQLITE_NOTADB)
            raiseDb(dbErrNotDatabase, withCause(cause, "Unrecognized database format '" + path + "'."));
        raiseDb(dbErrPermission, withCause(cause, msg));
    };
    if (other) {
        closeAll();
        refuseFileAt(path, text(Txt::BdCambiaAlAbrir));
    }
    if (rc != SQLITE_OK) bail(rc);
    sqlite3_extended_result_codes(db, 1);
    // Waits up to three seconds for another connection's lock before the busy error that
    // raiseSqlite reports as dbErrLocked.
    sqlite3_busy_timeout(db, 3000);
    JetSql::registerJet(db);
    // sqlite3_open_v2 does not read the file yet, so this first query makes a file that is no
    // database fail here and not at some later statement. Foreign keys are a setting of the
    // connection, off by default in SQLite, so they are turned on at each opening.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master; PRAGMA foreign_keys=ON;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) bail(rc);
    if (!readOnly) {
        try {
            chooseJournal(db, path, exclusive, journal);
        } catch (...) {
            closeAll();
            throw;
        }
        // openAsFound passes false, which skips the index rebuild and the keepStoredKeys step.
        if (mend) {
            mendIndexes(db);
            JetSql::keepStoredKeys(db);
        }
    }
    lockFd = fd;
}

}  // namespace

// Reads the first bytes without the engine. A short file still gives true with fewer bytes: 40
// bytes in a file asked for 100 leave 40. After an early false the buffer holds only the zeros it
// was filled with, so callers must look at the result first.
bool readDatabaseStart(const std::string& path, std::string& bytes, size_t size) {
    bytes.assign(size, '\0');
    const OpenFolder folder = OpenFolder::holding(path);
    struct stat st {};
    if (!folder.stat(folder.fileName(), st) || !S_ISREG(st.st_mode)) return false;
    ssize_t got = -1;
    if (!LockDescriptors::instance().readStart(st, bytes.data(), size, got)) {
        const int fd = folder.open(folder.fileName(), O_RDONLY);
        if (fd < 0) return false;
        struct stat opened {};
        // When the name has passed to another file since the stat, got stays at -1 and the
        // function gives false.
        if (::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino)
            got = ::pread(fd, bytes.data(), size, 0);
        ::close(fd);
    }
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return got >= 0;
}

// The Database belongs to its reference before openInto runs, so a throw there destroys it and its
// close() finds the members in whatever state they reached.
DatabaseRef Database::openImpl(const std::string& path, bool exclusive, bool readOnly, Journal journal, bool mend) {
    DatabaseRef d(new Database);
    d->m_path = nativePath(path);
    d->m_exclusive = exclusive;
    d->m_readOnly = readOnly;
    openInto(d->m_db, d->m_lockFd, d->m_path, exclusive, readOnly, journal, mend);
    return d;
}

DatabaseRef Database::open(const std::string& path, bool exclusive, bool readOnly, Journal journal) {
    return openImpl(path, exclusive, readOnly, journal);
}

DatabaseRef Database::openAsFound(const std::string& path, bool exclusive, Journal journal) {
    return openImpl(path, exclusive, false, journal, false);
}

DatabaseRef Database::create(const std::string& path) {
    std::string p = nativePath(path);
    // O_EXCL makes this fail when the name exists, even as a link, so a file already there is not
    // touched. The new file starts open to its user alone, and fchmod then gives the final mode,
    // which the process's umask does not narrow.
    int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            raiseDb(dbErrObjectExists, withCause(causeOfErrno(EEXIST), "Database '" + p + "' already exists."));
        raiseDbErrno(dbErrPermission, errno, "Cannot create the file '" + p + "': ");
    }
    // The shared folder's group reads and writes it there; elsewhere it is its user's.
    ::fchmod(fd, 0666 & ~creationMaskFor(p));
    ::close(fd);
    // An empty file is a valid SQLite database without tables, so the ordinary opening takes it.
    // Keep leaves the journal mode alone.
    return openImpl(p, false, false, Journal::Keep);
}

Database::~Database() { close(); }

// Can be called again, since each handle is set to its empty value once given up. The cached
// statements go first. A cursor still open does not block this: sqlite3_close_v2 puts off the real
// closing until the last statement is finalised. The lock descriptor goes last, after the engine
// has had its turn.
void Database::close() {
    m_kept.clear();
    m_shapes.clear();
    m_translations.clear();
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
    if (m_lockFd >= 0) LockDescriptors::instance().release(m_lockFd);
    m_lockFd = -1;
}

// Reads through the descriptor that holds the lock, because opening and closing another would drop
// the engine's locks. It may give fewer bytes than asked; 0 is the end of the file, and -1 leaves
// the reason in errno. A read interrupted by a signal is tried again.
ptrdiff_t Database::readHeldFile(uint64_t from, void* buffer, size_t size) const {
    if (m_lockFd < 0) {
        errno = EBADF;
        return -1;
    }
    for (;;) {
        const ssize_t n = ::pread(m_lockFd, buffer, size, static_cast<off_t>(from));
        if (n >= 0 || errno != EINTR) return n;
    }
}

struct stat Database::heldFileStatus() const {
    struct stat st {};
    if (m_lockFd < 0) raiseDb(dbErrClosed, "Object invalid or no longer set.");
    if (::fstat(m_lockFd, &st) != 0) raiseFromErrno(errno);
    return st;
}

// Copies the main file in blocks of 65536 bytes until a read gives 0. Changes that still lie in a
// write-ahead log are in another file and are not part of the copy.
void Database::copyHeldFile(const std::string& target) const {
    if (m_lockFd < 0) raiseDb(dbErrClosed, "Object invalid or no longer set.");
    const std::string to = nativePath(target);
    if (isFolder(to)) raiseFromErrno(EISDIR);
    WholeFileWriter out(to);
    std::vector<char> buffer(size_t{1} << 16);
    for (uint64_t from = 0;;) {
        const ptrdiff_t n = readHeldFile(from, buffer.data(), buffer.size());
        if (n < 0) raiseFromErrno(errno);
        if (n == 0) break;
        // When the writer has no error number to give, EIO takes its place, so the failure is not
        // raised as error 0.
        if (!out.write(buffer.data(), static_cast<size_t>(n))) raiseFromErrno(out.error() ? out.error() : EIO);
        from += static_cast<uint64_t>(n);
    }
    if (!out.commit()) raiseFromErrno(out.error() ? out.error() : EIO);
}

// Methods that need the engine get the handle here, so after close() they raise dbErrClosed
// instead of passing null on.
sqlite3* Database::checkedHandle() const {
    if (!m_db) raiseDb(dbErrClosed, "Object invalid or no longer set.");
    return m_db;
}

void Database::fail(int rc, const std::string& sql) const { raiseSqlite(m_db, rc, sql); }

std::string Database::translate(const std::string& sql) { return JetSql::translate(sql); }

namespace {
constexpr size_t kKeptMax = 64;
constexpr size_t kTranslationsMax = 512;
}  // namespace

// Gives a reference to the argument itself or to a cache entry. A later call may empty the cache,
// at 512 entries, so a caller that goes on to translate other texts needs a copy, as openRecordset
// makes.
const std::string& Database::translated(const std::string& sql) {
    if (!JetSql::needsTranslation(sql)) return sql;
    auto it = m_translations.find(sql);
    if (it != m_translations.end()) return it->second;
    if (m_translations.size() >= kTranslationsMax) m_translations.clear();
    return m_translations.emplace(sql, JetSql::translate(sql)).first->second;
}

// Takes the statement out of the cache, so a second use of the same text while this one runs
// prepares its own instead of resetting it midway. The caller puts it back with keep() if it is to
// be used again.
Statement Database::takeKept(const std::string& sqliteSql) {
    auto it = m_kept.find(sqliteSql);
    if (it == m_kept.end()) return {};
    Statement stmt = std::move(it->second);
    m_kept.erase(it);
    return stmt;
}

// The reset ends the run and its locks. Clearing the bindings drops pointers to texts bound as
// SQLITE_STATIC, whose owner may be gone by the next run.
void Database::keep(const std::string& sqliteSql, Statement stmt) {
    sqlite3_reset(stmt.get());
    sqlite3_clear_bindings(stmt.get());
    // A full cache is emptied whole: the price is at most 64 new prepares, and no record of use
    // has to be kept.
    if (m_kept.size() >= kKeptMax) m_kept.clear();
    m_kept[sqliteSql] = std::move(stmt);
}

// Gives a statement that is bound and ready to step. Parameters without a value are counted and
// raised together, and a statement taken from the cache is then finalised, not put back. Values
// that have no place in the statement are ignored.
Statement Database::prepare(const std::string& sqliteSql, const Params& params, bool single) {
    sqlite3* db = checkedHandle();
    // A kept statement was prepared from this very text, and passed the checks then.
    Statement stmt = takeKept(sqliteSql);
    if (!stmt) {
        const char* tail = nullptr;
        int rc = prepareOwned(db, sqliteSql.c_str(), static_cast<int>(sqliteSql.size()), stmt, &tail);
        if (rc != SQLITE_OK) fail(rc, sqliteSql);
        if (!stmt) raiseDb(dbErrSyntax, "Invalid SQL statement: the text holds no statement.");
        // tail points just past the first statement. "DELETE FROM T; " passes, while "DELETE FROM
        // T; DELETE FROM U" raises before either has run.
        if (single && tail) {
            std::string rest(tail);
            if (rest.find_first_not_of(" \t\r\n;") != std::string::npos)
                raiseDb(dbErrTrailingText, "Characters found after end of SQL statement.");
        }
    }
    size_t nextPositional = 0;
    int count = sqlite3_bind_parameter_count(stmt.get());
    long missing = 0;
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt.get(), i);
        // A plain "?" has no name, and a numbered one has a name that begins with "?". Both draw
        // the next value from the positional list, in the order of their index.
        if (!name || name[0] == '?') {
            if (nextPositional < params.positional().size())
                bindValue(stmt.get(), i, params.positional()[nextPositional++]);
            else
                ++missing;
            continue;
        }
        std::string bare = stripParamPrefix(name);
        auto it = std::find_if(params.named().begin(), params.named().end(),
                               [&](const auto& p) { return JetSql::compareNoCase(p.first, bare) == 0; });
        if (it == params.named().end())
            ++missing;
        else
            bindValue(stmt.get(), i, it->second);
    }
    if (missing) raiseDb(dbErrTooFewParams, "Too few parameters. Expected " + std::to_string(missing) + ".");
    return stmt;
}

namespace {

[[gnu::always_inline]] inline bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

// The characters of a word, by byte: letters, digits, '_', '$' and every byte from 0x80.
constexpr auto kWordChars = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[static_cast<size_t>(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                    c == '_' || c == '$' || c >= 0x80;
    return t;
}();

// The cast keeps bytes from 0x80, which are negative where char is signed, inside the table's 0 to
// 255.
[[gnu::always_inline]] inline bool isWordChar(char c) { return kWordChars[static_cast<unsigned char>(c)]; }

// The plain INSERT ... VALUES (...)[, (...)] of SQLite's dialect with its literals turned into
// parameters: whole numbers of up to 18 digits bound as integers, other numbers as their text
// cast to REAL (SQLite reads that text as it reads the literal), quoted texts as texts. Every
// row inserted that way has one text, so its prepared statement is kept and run again. False
// for any other statement, or any text this reading is not sure of (comments, parameters,
// blob literals, clauses after the rows).
bool literalsAsParameters(const std::string& sql, std::string& shape, std::vector<InsertLiteral>& literals) {
    // For example, INSERT INTO T (A, B, C) VALUES (5, 1.5, 'it''s') gives the shape INSERT INTO T
    // (A, B, C) VALUES (?, CAST(? AS REAL), ?) and the literals 5, 1.5 and it's. The shape and
    // literals are of use only when the result is true, since a refusal can come halfway through
    // the text.
    if (firstWord(sql) != "INSERT") return false;
    shape.clear();
    literals.clear();
    shape.reserve(sql.size() + 16);
    size_t i = 0, n = sql.size();
    int depth = 0;
    bool inValues = false, rowsDone = false;
    while (i < n) {
        char c = sql[i];
        if (rowsDone && c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != ';') return false;
        if (c == '\'') {
            size_t end = i + 1;
            std::string text;
            // Two quotes in a row stand for one inside the text, so the pieces are joined with a
            // single quote until a quote stands alone. A text that is not closed gives false.
            while (true) {
                size_t q = sql.find('\'', end);
                if (q == std::string::npos) return false;
                text.append(sql, end, q - end);
                if (q + 1 < n && sql[q + 1] == '\'') {
                    text += '\'';
                    end = q + 2;
                    continue;
                }
                end = q + 1;
                break;
            }
            // Outside the rows a quoted text, such as a quoted column name, is copied as it
            // stands, because a name cannot be a parameter.
            if (inValues && depth > 0) {
                if (i > 0 && isWordChar(sql[i - 1])) return false;  // X'..', a blob
                literals.push_back({InsertLiteral::Kind::Text, std::move(text)});
                shape += '?';
            } else {
                shape.append(sql, i, end - i);
            }
            i = end;
        } else if (c == '"' || c == '`' || c == '[') {
            // A quoted name is copied whole, so a parenthesis or the word VALUES inside it is not
            // counted. A doubled closing quote reads as two names side by side, which copies the
            // same characters.
            size_t end = sql.find(c == '[' ? ']' : c, i + 1);
            if (end == std::string::npos) return false;
            shape.append(sql, i, end + 1 - i);
            i = end + 1;
        } else if (c == '?' || c == ':' || c == '@' || c == '$' || c == '#') {
            return false;
        } else if ((c == '-' || c == '/') && i + 1 < n && (sql[i + 1] == '-' || sql[i + 1] == '*')) {
            return false;
        } else if (isWordChar(c) && !isDigitChar(c)) {
            size_t end = i;
            while (end < n && isWordChar(sql[end])) ++end;
            std::string_view word(sql.data() + i, end - i);
            if (depth == 0 && !inValues && word.size() == 6) {
                inValues = true;
                // Clearing bit 0x20 turns a lower-case ASCII letter into its capital: 'v' is 0x76,
                // and 0x56 is 'V'. The test on depth keeps a column called Values in the column
                // list from being taken for the keyword.
                for (size_t k = 0; k < 6 && inValues; ++k) inValues = (word[k] & ~0x20) == "VALUES"[k];
            }
            // Words inside a row, such as NULL or a function's name, stay in the shape, so rows
            // with NULL in different places have different shapes.
            shape.append(word);
            i = end;
        } else if (isDigitChar(c) || (c == '.' && i + 1 < n && isDigitChar(sql[i + 1]))) {
            size_t end = i;
            while (end < n && isDigitChar(sql[end])) ++end;
            bool real = false;
            if (end < n && sql[end] == '.') {
                real = true;
                ++end;
                while (end < n && isDigitChar(sql[end])) ++end;
            }
            if (end < n && (sql[end] == 'e' || sql[end] == 'E')) {
                real = true;
                ++end;
                if (end < n && (sql[end] == '+' || sql[end] == '-')) ++end;
                if (end >= n || !isDigitChar(sql[end])) return false;
                while (end < n && isDigitChar(sql[end])) ++end;
            }
            if (end < n && (isWordChar(sql[end]) || sql[end] == '.')) return false;  // 0x1F, 1abc
            std::string number(sql, i, end - i);
            // Eighteen digits stay below 10^18 and fit in 64 bits, whose limit is about 9.22 x
            // 10^18; a longer whole number stays in the text for the engine to read. A minus sign
            // is copied on its own, so -5 becomes -? with 5 bound.
            if (!inValues || depth == 0 || (!real && number.size() > 18)) {
                shape += number;
            } else if (real) {
                literals.push_back({InsertLiteral::Kind::Real, std::move(number)});
                shape += "CAST(? AS REAL)";
            } else {
                literals.push_back({InsertLiteral::Kind::Integer, std::move(number)});
                shape += '?';
            }
            i = end;
        } else {
            if (c == '(') ++depth;
            if (c == ')' && --depth < 0) return false;
            // After the last row only blanks and the closing semicolon may follow.
            if (inValues && depth == 0 && c != ')' && c != ',' && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                if (c != ';') return false;
                rowsDone = true;
            }
            shape += c;
            ++i;
        }
    }
    // A text without literals gains nothing from a shape, and an INSERT ... SELECT without VALUES
    // has no rows to bind, so both take the ordinary way.
    return inValues && depth == 0 && !literals.empty();
}

}  // namespace

// Gives an empty statement instead of raising, so the caller falls back to the text as written and
// an error then speaks of that text.
Statement Database::prepareShape(const std::string& shape) {
    Statement stmt;
    const char* tail = nullptr;
    if (prepareOwned(checkedHandle(), shape.c_str(), static_cast<int>(shape.size()), stmt, &tail) != SQLITE_OK || !stmt)
        return {};
    if (tail && std::string_view(tail).find_first_not_of(" \t\r\n;") != std::string_view::npos) return {};
    return stmt;
}

namespace {

bool bindLiterals(sqlite3_stmt* stmt, const std::vector<InsertLiteral>& literals) {
    // The count guards against a shape whose parameters do not match the literals one to one.
    // False is no error: the caller goes on with the text as written.
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(literals.size())) return false;
    for (size_t k = 0; k < literals.size(); ++k) {
        const InsertLiteral& l = literals[k];
        int at = static_cast<int>(k) + 1, rc;
        if (l.kind == InsertLiteral::Kind::Integer) {
            int64_t v = 0;
            // Cannot overflow, because the reader keeps whole numbers to 18 digits.
            std::from_chars(l.text.data(), l.text.data() + l.text.size(), v);
            rc = sqlite3_bind_int64(stmt, at, v);
        } else {
            // The literals outlive the run: the bindings are cleared before the statement is kept.
            rc = sqlite3_bind_text(stmt, at, l.text.data(), static_cast<int>(l.text.size()), SQLITE_STATIC);
        }
        if (rc != SQLITE_OK) return false;
    }
    return true;
}

}  // namespace

// Result rows are stepped over and dropped. After a failure the statement is finalised before
// raising, so it does not go back to a cache. sqlite3_changes counts the rows of the last INSERT,
// UPDATE or DELETE, so after another kind of statement it still gives the earlier figure.
long Database::runToEnd(Statement& stmt, const std::string& sql) {
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) {
        stmt.reset();
        fail(rc, sql);
    }
    return static_cast<long>(sqlite3_changes(m_db));
}

// The quick way for rows of literals that need no translation. False means that nothing has run
// and execute may take the general way; once the statement runs, this gives true or raises. The
// shape and literals are members so that their memory is used again for the next row.
bool Database::executeShaped(const std::string& sql, long& changes) {
    std::string& shape = m_shape;
    std::vector<InsertLiteral>& literals = m_literals;
    if (!literalsAsParameters(sql, shape, literals)) return false;
    // The shape is the text outside its literals, which need no translation: so the text needs
    // none when the shape needs none (a shape kept here passed that test).
    auto it = m_shapes.find(shape);
    if (it == m_shapes.end() && JetSql::needsTranslation(shape)) return false;
    Statement stmt;
    // Moved out for the run. If the run raises, the entry stays in the map without a statement,
    // and the next call with this shape prepares one again.
    if (it != m_shapes.end()) stmt = std::move(it->second);
    if (!stmt) stmt = prepareShape(shape);
    if (!stmt || !bindLiterals(stmt.get(), literals)) return false;
    changes = runToEnd(stmt, sql);
    sqlite3_reset(stmt.get());
    // Needed before the statement is stored: its texts were bound as SQLITE_STATIC and point into
    // m_literals, which the next call rewrites.
    sqlite3_clear_bindings(stmt.get());
    if (it != m_shapes.end()) {
        it->second = std::move(stmt);
    } else {
        if (m_shapes.size() >= kKeptMax) m_shapes.clear();
        m_shapes.emplace(shape, std::move(stmt));
    }
    return true;
}

// The counterpart of executeShaped for a text already translated. Its statements live in m_kept
// under the shape, beside those kept under a full text, and execute puts them back there.
Statement Database::preparedShape(const std::string& shape, const std::vector<InsertLiteral>& literals) {
    Statement stmt = takeKept(shape);
    if (!stmt) stmt = prepareShape(shape);
    if (!stmt || !bindLiterals(stmt.get(), literals)) return {};
    return stmt;
}

// Gives the number of rows changed. Without parameters it first tries the untranslated shape and
// then the shape of the translated text; with parameters, or when neither fits, the text is
// prepared as it stands.
long Database::execute(const std::string& sql, const Params& params) {
    long changes = 0;
    if (params.empty() && executeShaped(sql, changes)) return changes;
    std::string text = appendByName(translated(sql));
    // An INSERT of literal values runs as its shape with the values bound, so the statement
    // prepared for one row serves the next; whatever the shape does not take runs as written.
    std::string shape;
    std::vector<InsertLiteral> literals;
    Statement stmt;
    if (params.empty() && literalsAsParameters(text, shape, literals)) stmt = preparedShape(shape, literals);
    bool shaped = static_cast<bool>(stmt);
    if (!shaped) stmt = prepare(text, params, true);
    // Refused only when it returns rows and writes nothing. An INSERT ... RETURNING has columns
    // too but is not read-only, so it runs and its rows are dropped.
    if (sqlite3_column_count(stmt.get()) > 0 && sqlite3_stmt_readonly(stmt.get()))
        raiseDb(dbErrCannotExecSelect, "Cannot execute a select query.");
    changes = runToEnd(stmt, text);
    if (shaped) {
        keep(shape, std::move(stmt));
        return changes;
    }
    // Only row changes are kept to run again; a statement on the schema prepares afresh.
    std::string verb = firstWord(text);
    if (verb == "INSERT" || verb == "UPDATE" || verb == "DELETE") keep(text, std::move(stmt));
    return changes;
}

// Runs the whole script in one transaction, in SQLite's own dialect since nothing is translated
// here; a failing statement undoes those before it. Transactions do not nest, so the script must
// hold no BEGIN or COMMIT, and the caller must have none open.
void Database::executeScript(const std::string& script) {
    sqlite3* db = checkedHandle();
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) fail(sqlite3_errcode(db));
    const char* base = script.c_str();
    const char* p = base;
    try {
        while (*p) {
            Statement stmt;
            const char* tail = nullptr;
            int rc = prepareOwned(db, p, -1, stmt, &tail);
            // A stretch of blanks or comments prepares without error and gives no statement; it is
            // passed by, and tail leads on.
            if (rc == SQLITE_OK && stmt) {
                while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {}
                if (rc == SQLITE_DONE)
                    rc = SQLITE_OK;
                else
                    sqlite3_reset(stmt.get());
            }
            if (rc != SQLITE_OK) {
                const char* at = p + std::strspn(p, " \t\r\n");
                long line = 1 + static_cast<long>(std::count(base, at, '\n'));
                std::string msg = sqlite3_errmsg(db);
                int ext = sqlite3_extended_errcode(db);
                stmt.reset();
                // raiseSqlite is called for its choice of number alone: its error is caught here
                // and raised again with the message saved above and the line.
                try {
                    raiseSqlite(db, ext, std::string(at, tail ? tail : at));
                } catch (const vb::RuntimeError& e) {
                    raiseDb(e.number(), msg + " (line " + std::to_string(line) + ")");
                }
            }
            // When the engine has not moved forward there is nothing left to read, and going on
            // would repeat the same text without end.
            if (!tail || tail == p) break;
            p = tail;
        }
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        int rc = sqlite3_errcode(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        fail(rc);
    }
}

void Database::executeScriptFile(const std::string& scriptPath) {
    std::string text;
    if (!readFileBytes(scriptPath, text)) vb::raise(vb::errFileNotFound, "File not found: " + nativePath(scriptPath));
    try {
        // The error keeps its number and gets the script's path in front of a text that already
        // carries the line.
        executeScript(text);
    } catch (const vb::RuntimeError& e) { raiseDb(e.number(), scriptPath + ": " + e.description()); }
}

// The statement's text is copied before the move hands the statement over. The materialised form
// reads the rows through the same cursor and then drops it, so the RowSet holds no statement and
// does not keep the Database alive.
std::unique_ptr<Recordset> Database::openPrepared(Statement stmt, Cursor cursor) {
    std::string sql = sqlite3_sql(stmt.get()) ? sqlite3_sql(stmt.get()) : "";
    auto fwd = std::make_unique<ForwardCursor>(shared_from_this(), m_db, std::move(stmt), sql, &m_rowsRead);
    if (cursor == Cursor::ForwardOnly) return fwd;
    std::vector<std::vector<vb::Variant>> rows;
    for (; !fwd->eof(); fwd->moveNext()) {
        std::vector<vb::Variant> row;
        for (int i = 0; i < fwd->fieldCount(); ++i) row.push_back(fwd->value(i));
        rows.push_back(std::move(row));
    }
    return std::make_unique<RowSet>(fwd->fieldNames(), std::move(rows));
}

// The first prepare shows how many columns the result has, which orderDistinct needs; only when
// that changes the text is it prepared a second time.
std::unique_ptr<Recordset> Database::openRecordset(const std::string& sql, const Params& params, Cursor cursor) {
    const std::string translated = this->translated(sql);
    Statement stmt = prepare(translated, params, true);
    int columns = sqlite3_column_count(stmt.get());
    // A statement without columns, such as an UPDATE, is refused before its first step, so it has
    // changed nothing.
    if (columns == 0) raiseDb(dbErrInvalidOperation, "Invalid operation: the statement returns no rows.");
    std::string ordered = JetSql::orderDistinct(translated, columns);
    if (ordered != translated) stmt = prepare(ordered, params, true);
    return openPrepared(std::move(stmt), cursor);
}

std::unique_ptr<RowSet> Database::query(const std::string& sql, const Params& params) {
    auto rs = openRecordset(sql, params, Cursor::Materialised);
    // The cast needs no test, because openPrepared builds a RowSet for any cursor other than
    // ForwardOnly.
    return std::unique_ptr<RowSet>(static_cast<RowSet*>(rs.release()));
}

// Reads just the first row. No row at all and a stored null both give Null, so a caller cannot
// tell them apart.
vb::Variant Database::scalar(const std::string& sql, const Params& params) {
    auto rs = openRecordset(sql, params);
    if (rs->eof() || rs->fieldCount() == 0) return vb::Null;
    return rs->value(0);
}

namespace {

// Preparing is enough to learn the names, so no row is read. A text the engine does not accept
// gives an empty list, not an error, and callers must allow for that.
std::vector<std::string> columnNames(sqlite3* db, const std::string& sql) {
    Statement stmt;
    std::vector<std::string> out;
    if (prepareOwned(db, sql.c_str(), -1, stmt) == SQLITE_OK && stmt)
        for (int i = 0; i < sqlite3_column_count(stmt.get()); ++i) out.emplace_back(sqlite3_column_name(stmt.get(), i));
    return out;
}

std::string quoteIdent(const std::string& name) { return JetSql::quoted(name, '"'); }

// Names of the schema objects of one type, read without the dialect.
std::vector<std::string> schemaNames(sqlite3* db, const char* type) {
    std::vector<std::string> out;
    Statement stmt;
    if (prepareOwned(db,
                     "SELECT name FROM sqlite_master WHERE type = ?1 AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name",
                     -1, stmt) != SQLITE_OK)
        raiseSqlite(db, sqlite3_errcode(db), "");
    sqlite3_bind_text(stmt.get(), 1, type, -1, SQLITE_STATIC);
    while (sqlite3_step(stmt.get()) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    return out;
}

}  // namespace

namespace {

// Reads the words of a statement's head: blanks, a word (case ignored), a name, "*".
struct HeadReader {
    // A reference, so the text must outlive the reader. word() and symbol() pass the blanks in any
    // case, but move beyond them only on a match.
    const std::string& s;
    size_t i = 0;
    void blanks() {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    bool word(const char* w) {
        blanks();
        size_t n = std::strlen(w);
        if (s.size() - i < n || JetSql::compareNoCase(s.substr(i, n), w) != 0) return false;
        // The match must end where the word ends: INTO is not found at the start of INTO_LOG.
        if (i + n < s.size() && (std::isalnum(static_cast<unsigned char>(s[i + n])) || s[i + n] == '_')) return false;
        i += n;
        return true;
    }
    bool symbol(char c) {
        blanks();
        if (i >= s.size() || s[i] != c) return false;
        ++i;
        return true;
    }
    // A bracketed, double-quoted or plain name, as written.
    std::string name() {
        blanks();
        size_t start = i;
        if (i < s.size() && (s[i] == '[' || s[i] == '"')) {
            char close = s[i] == '[' ? ']' : '"';
            size_t end = s.find(close, i + 1);
            if (end == std::string::npos) return {};
            i = end + 1;
        } else {
            while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' ||
                                    static_cast<unsigned char>(s[i]) >= 0x80))
                ++i;
        }
        return s.substr(start, i - start);
    }
};

}  // namespace

// Makes INSERT INTO T SELECT * match columns by name, where SQLite goes by position. With U(B, A)
// and T(A, B, C), "INSERT INTO T SELECT * FROM U" becomes INSERT INTO T ("B", "A") SELECT * FROM
// U, and C gets its default. A statement of any other form, one with a column list included, comes
// back unchanged.
std::string Database::appendByName(const std::string& translated) {
    HeadReader r{translated};
    if (!r.word("INSERT") || !r.word("INTO")) return translated;
    std::string target = r.name();
    r.blanks();
    // Marked before SELECT is read, so the copied query keeps that word and a DISTINCT after it.
    size_t selectAt = r.i;
    if (target.empty() || !r.word("SELECT")) return translated;
    r.word("DISTINCT");
    if (!r.symbol('*') || !r.word("FROM")) return translated;
    std::string select = translated.substr(selectAt);
    std::vector<std::string> from = columnNames(checkedHandle(), select);
    std::vector<std::string> to = columnNames(m_db, "SELECT * FROM " + target);
    if (from.empty() || to.empty()) return translated;  // the engine reports what is wrong
    std::string list;
    for (const std::string& f : from) {
        if (std::none_of(to.begin(), to.end(), [&](const std::string& t) { return sameName(t, f); }))
            raiseDb(dbErrUnknownField,
                    "The INSERT INTO statement contains the following unknown field name: '" + f +
                        "'. Make sure you have typed the name correctly, and try the operation again.");
        list += (list.empty() ? "" : ", ") + quoteIdent(f);
    }
    return "INSERT INTO " + target + " (" + list + ") " + select;
}

std::vector<std::string> Database::tableNames() {
    auto names = schemaNames(checkedHandle(), "table");
    names.erase(
        std::remove_if(names.begin(), names.end(), [](const std::string& n) { return sameName(n, kQueryTable); }),
        names.end());
    return names;
}

// Looks at tables only, so a view is not found here. The result carries the name as the schema
// spells it, whatever case or brackets were asked for.
std::optional<ObjectDef> Database::tableDef(const std::string& name) {
    for (const std::string& t : tableNames())
        if (sameName(t, name)) {
            ObjectDef d{t, ObjectDef::Kind::Table, columnNames(m_db, "SELECT * FROM " + quoteIdent(t))};
            return d;
        }
    return std::nullopt;
}

// Views come first, so a view hides a stored query of the same name. A stored query's field names
// come from preparing its text now, so one whose table has since been dropped is still found, with
// an empty list of fields.
std::optional<ObjectDef> Database::queryDefInfo(const std::string& name) {
    sqlite3* db = checkedHandle();
    for (const std::string& v : schemaNames(db, "view"))
        if (sameName(v, name))
            return ObjectDef{v, ObjectDef::Kind::View, columnNames(db, "SELECT * FROM " + quoteIdent(v))};
    if (!tableExistsRaw()) return std::nullopt;
    auto rs = openRecordset(std::string("SELECT NAME, SQL FROM ") + kQueryTable + " WHERE NAME = ? COLLATE NOCASE",
                            {bareName(name)});
    if (rs->eof()) return std::nullopt;
    std::string qname = vb::CStr(rs->value(0)), qsql = vb::CStr(rs->value(1));
    return ObjectDef{qname, ObjectDef::Kind::StoredQuery, columnNames(db, JetSql::translate(qsql))};
}

// Asks the unfiltered list of the schema, since tableNames leaves this table out.
bool Database::tableExistsRaw() {
    for (const std::string& t : schemaNames(checkedHandle(), "table"))
        if (sameName(t, kQueryTable)) return true;
    return false;
}

void Database::createQueryDef(const std::string& name, const std::string& sql) {
    std::string bare = bareName(name);
    if (tableDef(bare) || queryDefInfo(bare)) raiseDb(dbErrObjectExists, "Object '" + bare + "' already exists.");
    // The text must be a query the engine accepts.
    Statement stmt;
    // The translation serves only for the check. The text is stored as it was given and translated
    // when it is used.
    std::string translated = JetSql::translate(sql);
    int rc = prepareOwned(checkedHandle(), translated.c_str(), -1, stmt);
    if (rc != SQLITE_OK) fail(rc, translated);
    // A text without a statement leaves stmt empty and is refused along with one that returns no
    // rows.
    bool rows = stmt && sqlite3_column_count(stmt.get()) > 0;
    stmt.reset();
    if (!rows) raiseDb(dbErrInvalidOperation, "Invalid operation: a stored query must return rows.");
    execute(std::string("CREATE TABLE IF NOT EXISTS ") + kQueryTable +
            " (NAME TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT NOT NULL)");
    execute(std::string("INSERT INTO ") + kQueryTable + " (NAME, SQL) VALUES (?, ?)", {bare, sql});
}

// The table is tested first, because a DELETE on a missing one would raise a different error. Zero
// rows changed means the name is unknown; a view is not in this table, so it ends here too.
void Database::deleteQueryDef(const std::string& name) {
    if (!tableExistsRaw() ||
        execute(std::string("DELETE FROM ") + kQueryTable + " WHERE NAME = ? COLLATE NOCASE", {bareName(name)}) == 0)
        raiseDb(dbErrItemNotFound, "Item not found in this collection: query '" + name + "'.");
}

QueryDef Database::queryDef(const std::string& name) {
    auto info = queryDefInfo(name);
    if (!info) raiseDb(dbErrItemNotFound, "Item not found in this collection: query '" + name + "'.");
    // A view has no parameters, so it becomes a plain query over itself with an empty list.
    if (info->kind == ObjectDef::Kind::View)
        return QueryDef(shared_from_this(), info->name, "SELECT * FROM " + quoteIdent(info->name), {});
    std::string sql = vb::CStr(
        scalar(std::string("SELECT SQL FROM ") + kQueryTable + " WHERE NAME = ? COLLATE NOCASE", {info->name}));
    std::vector<std::string> params;
    Statement stmt;
    std::string translated = JetSql::translate(sql);
    if (prepareOwned(m_db, translated.c_str(), -1, stmt) != SQLITE_OK) fail(sqlite3_errcode(m_db), translated);
    // A parameter used twice under one name has a single index and is listed once. A plain "?" is
    // left out, because a QueryDef sets its values by name.
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt.get()); ++i) {
        const char* n = sqlite3_bind_parameter_name(stmt.get(), i);
        if (n && n[0] != '?') params.push_back(stripParamPrefix(n));
    }
    return QueryDef(shared_from_this(), info->name, sql, params);
}

// Transactions do not nest, so a second call before commitTrans or rollback raises. A plain BEGIN
// takes no lock by itself; the first read or write does.
void Database::beginTrans() {
    if (sqlite3_exec(checkedHandle(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) fail(sqlite3_errcode(m_db));
}

// When another connection keeps the COMMIT from going through, the transaction stays open, so the
// caller can try again or call rollback.
void Database::commitTrans() {
    if (sqlite3_exec(checkedHandle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail(sqlite3_errcode(m_db));
}

void Database::rollback() {
    if (sqlite3_exec(checkedHandle(), "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) fail(sqlite3_errcode(m_db));
}

// Builds the database under a temporary name beside the target and renames it at the end, so the
// target keeps its old content until the new one is complete. The same folder is needed because a
// rename cannot cross file systems.
void createDatabaseFromScripts(const std::string& targetPath, const std::vector<std::string>& scriptPaths) {
    std::string target = nativePath(targetPath);
    std::string tmpl = target + ".XXXXXX";
    // mkstemp writes the chosen letters over the X's, so it needs a buffer it can change, ended by
    // a zero.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    int fd = ::mkstemp(buf.data());
    if (fd < 0) raiseDbErrno(dbErrPermission, errno, "Cannot create a file beside '" + target + "': ");
    ::close(fd);
    std::string tmp(buf.data());
    try {
        {
            DatabaseRef db = Database::openImpl(tmp, true, false, Database::Journal::Keep);
            for (const std::string& s : scriptPaths) db->executeScriptFile(s);
            // Closed before the mode is set and the file renamed, so the connection and its lock
            // are gone by the time the target's name is given to the file.
            db->close();
        }
        ::chmod(tmp.c_str(), 0666 & ~creationMaskFor(target));
        if (std::rename(tmp.c_str(), target.c_str()) != 0)
            raiseDbErrno(dbErrPermission, errno, "Cannot write '" + target + "': ");
    } catch (...) {
        // A failing script or rename leaves no temporary file behind, and the target stays as it
        // was.
        std::remove(tmp.c_str());
        throw;
    }
}

}  // namespace platform
