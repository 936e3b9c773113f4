#pragma once
// Database files: SQLite behind the interface the suite expects of its database engine.
// Files open read-only, read-write or exclusively (an advisory lock shared between processes);
// statements are written in the suite's dialect (see JetSql.h) and failures carry the engine's
// error numbers (3022 duplicate key, 3201 no related record, 3356 opened exclusively, ...) with
// the engine's message as their description, as vb::RuntimeError.
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The one owner of a prepared statement: finalised when the owner goes, whatever way it goes.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Error numbers of the engine that carry meaning for the suite.
enum DbErrorNumber : long {
    dbErrGeneric = 3000,
    dbErrNotFound = 3024,          // the file does not exist
    dbErrReadOnlyDb = 3027,        // a change on a read-only database
    dbErrPermission = 3051,        // the file cannot be opened for the access asked
    dbErrTooFewParams = 3061,      // a parameter without value / an unknown name
    dbErrCannotExecSelect = 3065,  // Execute of a SELECT
    dbErrSyntax = 3075,
    dbErrNoSuchTable = 3078,
    dbErrObjectExists = 3012,
    dbErrTrailingText = 3142,  // characters after the end of the statement
    dbErrNoRelatedRecord = 3201,
    dbErrRelatedRecords = 3200,  // delete of a row that others refer to
    dbErrDuplicateKey = 3022,
    dbErrInvalidOperation = 3219,  // a cursor on a statement that returns no rows
    dbErrItemNotFound = 3265,
    dbErrNullValue = 3314,
    dbErrCheck = 3317,
    dbErrNotDatabase = 3343,
    dbErrExclusive = 3356,
    dbErrNoCurrentRecord = 3021,
    dbErrLocked = 3260,        // a change blocked by another connection
    dbErrClosed = 3420,        // the database object is no longer open
    dbErrUnknownField = 3127,  // an appended field the target table does not have
};

// Values for the `?` (in order) and named (`:name`, `@name`, `$name`) parameters of a statement.
// Empty and Null bind as NULL, a flag as 1/0, a date as "YYYY-MM-DD" (with " HH:MM:SS" when it
// has a time), an amount as its number.
class Params {
public:
    Params() = default;
    Params(std::initializer_list<vb::Variant> positional) : m_positional(positional) {}
    Params& add(const vb::Variant& value) {
        m_positional.push_back(value);
        return *this;
    }
    // A name with or without its leading ":", "@" or "$"; names compare without regard to case.
    Params& set(const std::string& name, const vb::Variant& value);
    bool empty() const { return m_positional.empty() && m_named.empty(); }
    const std::vector<vb::Variant>& positional() const { return m_positional; }
    const std::vector<std::pair<std::string, vb::Variant>>& named() const { return m_named; }

private:
    std::vector<vb::Variant> m_positional;
    std::vector<std::pair<std::string, vb::Variant>> m_named;
};

// A cursor over the rows of a query. Field values: NULL is Null, whole numbers are Long (Double
// beyond 32 bits), other numbers Double, text String; a column declared as a date or time holds
// Date, one declared CURRENCY or MONEY holds Currency, one declared BIT, BOOLEAN or YESNO a flag.
class Recordset {
public:
    virtual ~Recordset() = default;
    virtual bool eof() const = 0;
    virtual void moveNext() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Rows reached so far (forward cursor) or every row (row set).
    virtual long recordCount() const = 0;

    int fieldCount() const { return static_cast<int>(m_names.size()); }
    const std::vector<std::string>& fieldNames() const { return m_names; }
    const std::string& fieldName(int index) const;
    // Position of a field (0-based) by name, case ignored, "[NAME]" finding NAME; -1 when absent.
    int fieldIndex(const std::string& name) const;
    // Value of the current row; at the end, or for an unknown field, error 3265 / 3021.
    virtual const vb::Variant& value(int index) const = 0;
    const vb::Variant& value(const std::string& name) const;

protected:
    std::vector<std::string> m_names;

private:
    // Plain-ASCII names by position, built at the first look-up (the names are fixed by then);
    // names in other scripts are compared one by one.
    mutable std::unordered_map<std::string, int, vb::FoldedKeyHash, vb::FoldedKeyEqual> m_index;
    // Callers mostly ask for the fields in their order: the field after the last one found is
    // tried first, when it is the first field of its name.
    mutable std::vector<std::string> m_bareNames;
    mutable std::vector<bool> m_firstOfName;
    mutable size_t m_next = 0;
    mutable bool m_indexed = false;
    mutable bool m_indexAscii = false;
};

// A materialised result: every row in memory, with position, count and search.
class RowSet : public Recordset {
public:
    RowSet(std::vector<std::string> names, std::vector<std::vector<vb::Variant>> rows);
    bool eof() const override { return m_pos >= static_cast<long>(m_rows.size()); }
    bool bof() const { return m_pos < 0 || m_rows.empty(); }
    void moveNext() override;
    void movePrevious();
    void moveFirst() { m_pos = 0; }
    void moveLast() { m_pos = m_rows.empty() ? 0 : static_cast<long>(m_rows.size()) - 1; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    long recordCount() const override { return static_cast<long>(m_rows.size()); }
    // 0-based position of the current row; -1 before the first.
    long absolutePosition() const { return m_pos; }
    void absolutePosition(long pos);
    // Moves to the first row from the start whose field equals the value (texts compare
    // without regard to case); false, and the position unchanged, when none does.
    bool findFirst(const std::string& field, const vb::Variant& value);
    bool findNext(const std::string& field, const vb::Variant& value);
    // Moves to the first row whose fields all equal their values, compared as above (no
    // criteria: the first row); false, and the position unchanged, when none does. An unknown
    // field is error 3265.
    bool findFirst(const std::vector<std::pair<std::string, vb::Variant>>& criteria);
    const vb::Variant& value(int index) const override;
    using Recordset::value;
    const std::vector<std::vector<vb::Variant>>& rows() const { return m_rows; }

private:
    bool findFrom(long start, const std::string& field, const vb::Variant& value);
    std::vector<std::vector<vb::Variant>> m_rows;
    long m_pos = 0;
    bool m_open = true;
};

class Database;
// A literal of an INSERT's rows, bound in its place.
struct InsertLiteral {
    enum class Kind { Integer, Real, Text } kind;
    std::string text;  // the digits, the number as written, or the unquoted text
};
using DatabaseRef = std::shared_ptr<Database>;

// A stored query (or a view): its parameters take values by name before it is opened.
class QueryDef {
public:
    const std::string& name() const { return m_name; }
    const std::string& sql() const { return m_sql; }
    // Parameter names as the text writes them, without ":", "@" or "$".
    std::vector<std::string> parameterNames() const;
    // Error 3265 when the query has no parameter of that name (case ignored).
    void setParameter(const std::string& name, const vb::Variant& value);
    // Forward-only cursor; error 3061 when a parameter has no value.
    std::unique_ptr<Recordset> openRecordset() const;
    std::vector<std::string> fieldNames() const;

private:
    friend class Database;
    QueryDef(DatabaseRef db, std::string name, std::string sql, std::vector<std::string> params);
    DatabaseRef m_db;
    std::string m_name;
    std::string m_sql;
    std::vector<std::string> m_params;
    std::vector<std::optional<vb::Variant>> m_values;
};

// A table, view or stored query by name, with its field names in their order.
struct ObjectDef {
    enum class Kind { Table, View, StoredQuery };
    std::string name;  // as the database holds it
    Kind kind = Kind::Table;
    std::vector<std::string> fields;
    // Case ignored; "[NAME]" finds NAME.
    bool hasField(const std::string& field) const;
};

// Up to size bytes from the start of a file that may be a database: read through a descriptor of
// a connection of this process when one has it open (closing another would drop the engine's
// locks on it), never through a link or from anything but a plain file. False when it cannot be
// read.
bool readDatabaseStart(const std::string& path, std::string& bytes, size_t size);

class Database : public vb::Object, public std::enable_shared_from_this<Database> {
public:
    enum class Cursor { ForwardOnly, Materialised };
    // The journal of a read-write opening. ByLocation: a file in the shared folder of a network
    // installation (SharedFolder.h) keeps the rollback journal, any other file is switched to
    // the write-ahead log when opened shared. Rollback: the rollback journal wherever the file
    // lies, for a database that every workstation opens. Keep: the file's own.
    enum class Journal { ByLocation, Rollback, Keep };

    // Opens an existing file. Exclusive: no other opener, in this or another process, until it
    // is closed (error 3356 either way round). Read-only: no change is accepted (3027).
    // A read-write opening chooses the journal (see Journal); a file in the write-ahead log that
    // must keep the rollback journal is switched back, and error 3356 is raised when another
    // connection holds it so that it cannot be. Only the plain file that its folder holds under
    // the name is opened: a link, FIFO or device there, a file with further names in a network
    // installation's shared folder, or a journal or log beside it that is no plain file, is
    // refused (3051) with a message naming it; the engine is made to open that same file.
    static DatabaseRef open(const std::string& path, bool exclusive = false, bool readOnly = false,
                            Journal journal = Journal::ByLocation);
    // Opens an existing file read-write for a copy or a check of it, which leaves the file as it
    // found it: the engine's own upkeep only (a journal left by a change cut short applied, the
    // log checkpointed when the last connection closes, the journal as `journal` says); the
    // indexes and keys the suite mends on a read-write opening wait for the program's own.
    static DatabaseRef openAsFound(const std::string& path, bool exclusive, Journal journal = Journal::Keep);
    // Creates a new, empty database file (error 3012 when the file exists) and opens it
    // read-write.
    static DatabaseRef create(const std::string& path);
    ~Database() override;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void close();
    bool isOpen() const { return m_db != nullptr; }
    const std::string& path() const { return m_path; }
    bool readOnly() const { return m_readOnly; }
    bool exclusive() const { return m_exclusive; }

    // Runs one statement of the suite's dialect; a failure undoes all the statement did. A SELECT
    // is refused (3065); text after the statement is refused (3142). "INSERT INTO t SELECT * ..."
    // appends by field name, not by position (3127 for a field t does not have). Returns the
    // rows changed.
    long execute(const std::string& sql, const Params& params = {});
    // Runs every statement of a script, in SQLite's own dialect, as one transaction: all of it or,
    // on the first failure (reported with its line), none of it.
    void executeScript(const std::string& script);
    void executeScriptFile(const std::string& scriptPath);
    // Opens a cursor on a SELECT of the suite's dialect; a statement without result columns is
    // refused (3219) without running.
    std::unique_ptr<Recordset> openRecordset(const std::string& sql, const Params& params = {},
                                             Cursor cursor = Cursor::ForwardOnly);
    // The whole result of a SELECT, materialised.
    std::unique_ptr<RowSet> query(const std::string& sql, const Params& params = {});
    // First column of the first row, Null when there is no row.
    vb::Variant scalar(const std::string& sql, const Params& params = {});

    // Definitions by name: case ignored, "[NAME]" finds NAME.
    std::optional<ObjectDef> tableDef(const std::string& name);
    // A view or a stored query.
    std::optional<ObjectDef> queryDefInfo(const std::string& name);
    std::vector<std::string> tableNames();
    bool tableExists(const std::string& name) { return tableDef(name).has_value(); }

    // Stored queries, kept in a table of the layer's own (ZSYS_QUERIES: NAME, SQL). The SQL is of
    // the suite's dialect with named parameters (":name"). An existing name is error 3012.
    void createQueryDef(const std::string& name, const std::string& sql);
    void deleteQueryDef(const std::string& name);
    // A stored query or a view; error 3265 when there is none of that name.
    QueryDef queryDef(const std::string& name);

    void beginTrans();
    void commitTrans();
    void rollback();

    sqlite3* handle() const { return m_db; }
    // The file this connection holds, read through the descriptor that holds its lock: the very
    // file that was checked and locked at the opening, whatever someone has put at its name since.
    // Reads from a place: the count read (0 at its end), or -1 with errno set.
    ptrdiff_t readHeldFile(uint64_t from, void* buffer, size_t size) const;
    // Its status (length, device and inode); raises when it cannot be known.
    struct stat heldFileStatus() const;
    // Copies it whole over the target (replaced whole, as copyFile replaces it).
    void copyHeldFile(const std::string& target) const;
    // Rows that the cursors of this connection have read from the engine.
    long rowsRead() const { return m_rowsRead; }

    // The text with the suite's dialect turned into SQLite's (see JetSql.h).
    static std::string translate(const std::string& sql);

private:
    friend class QueryDef;
    friend void createDatabaseFromScripts(const std::string&, const std::vector<std::string>&);
    Database() = default;
    static DatabaseRef openImpl(const std::string& path, bool exclusive, bool readOnly, Journal journal,
                                bool mend = true);
    bool tableExistsRaw();
    sqlite3* checkedHandle() const;
    Statement prepare(const std::string& sqliteSql, const Params& params, bool single);
    // The statement of an INSERT's shape with its literals bound; empty when the shape does not
    // prepare or bind as expected.
    Statement preparedShape(const std::string& shape, const std::vector<InsertLiteral>& literals);
    Statement prepareShape(const std::string& shape);
    // Runs the INSERT of a text that needs no translation as its shape: false (nothing run) when
    // the text is no such INSERT.
    bool executeShaped(const std::string& sql, long& changes);
    // Steps the statement to its end and gives the rows changed; a failure finalises it and raises.
    long runToEnd(Statement& stmt, const std::string& sql);
    [[noreturn]] void fail(int rc, const std::string& sql = {}) const;
    std::unique_ptr<Recordset> openPrepared(Statement stmt, Cursor cursor);
    std::string appendByName(const std::string& translated);
    // The dialect translation of a text, kept per connection (it depends on the text alone).
    const std::string& translated(const std::string& sql);
    // A statement of the text kept from an earlier execute, reset and unbound; empty when none.
    Statement takeKept(const std::string& sqliteSql);
    void keep(const std::string& sqliteSql, Statement stmt);

    // Per connection, a bounded number of translations and of statements ready to run again;
    // the statements are finalised before the connection closes.
    std::unordered_map<std::string, std::string> m_translations;
    std::unordered_map<std::string, Statement> m_kept;
    // The statements of INSERT shapes of texts that need no translation, by shape; an entry
    // whose statement is running or failed holds none.
    std::unordered_map<std::string, Statement> m_shapes;
    std::string m_shape;  // the shape and literals of the text being run, kept for their room
    std::vector<InsertLiteral> m_literals;
    sqlite3* m_db = nullptr;
    int m_lockFd = -1;
    long m_rowsRead = 0;
    std::string m_path;
    bool m_readOnly = false;
    bool m_exclusive = false;
};

// Builds a database file from SQL scripts (SQLite's dialect), whole or not at all: the file is
// written under a temporary name beside the target and renamed over it when every script ran.
void createDatabaseFromScripts(const std::string& targetPath, const std::vector<std::string>& scriptPaths);

// The name without one pair of surrounding square brackets.
std::string bareName(const std::string& name);

}  // namespace platform
