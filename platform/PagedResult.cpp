#include "platform/PagedResult.h"

#include <algorithm>

#include "platform/FieldValue.h"
#include "platform/JetSql.h"

namespace platform {

namespace {

constexpr size_t kWindowsKept = 3;

std::string field(const std::string& p_name) { return "[" + bareName(p_name) + "]"; }

[[noreturn]] void noCurrentRecord() { vb::raise(dbErrNoCurrentRecord, "No current record."); }

// One side of a walk out from a row: the rows of its runs, one at a time, each read as a
// constant (so that an index of the run's fields answers alone).
class Walk {
public:
    Walk(const DatabaseRef& p_db, std::string p_from, std::vector<std::pair<std::string, Params>> p_runs)
        : m_db(p_db), m_from(std::move(p_from)), m_runs(std::move(p_runs)) {}
    // One more row of the side; false when it has none left.
    bool step() {
        if (m_rs) m_rs->moveNext();
        while (!m_rs || m_rs->eof()) {
            if (m_next == m_runs.size()) {
                m_rs.reset();
                return false;
            }
            const auto& [condicion, valores] = m_runs[m_next++];
            m_rs = m_db->openRecordset("SELECT 1 FROM " + m_from + " WHERE " + condicion, valores);
        }
        ++m_rows;
        return true;
    }
    long rows() const { return m_rows; }

private:
    const DatabaseRef& m_db;
    std::string m_from;
    std::vector<std::pair<std::string, Params>> m_runs;
    size_t m_next = 0;
    std::unique_ptr<Recordset> m_rs;
    long m_rows = 0;
};

}  // namespace

PagedResult::PagedResult(DatabaseRef p_db, std::string p_select, std::vector<OrderTerm> p_order,
                         std::vector<std::string> p_key, long p_window, const std::string& p_countSql)
    : m_db(std::move(p_db)),
      m_select(std::move(p_select)),
      m_terms(std::move(p_order)),
      m_window(std::max(1L, p_window)) {
    // The key fields after the order make every row's place in it unique.
    m_keyset = !m_terms.empty() && !p_key.empty();
    if (m_keyset)
        for (const std::string& k : p_key)
            if (std::none_of(m_terms.begin(), m_terms.end(),
                             [&](const OrderTerm& t) { return JetSql::compareNoCase(t.field, k) == 0; }))
                m_terms.push_back({k, false});
    m_count =
        static_cast<long>(vb::CDbl(m_db->scalar(p_countSql.empty() ? "SELECT COUNT(*) FROM " + from() : p_countSql)));
    // The first window, which also gives the field names (an empty result its names alone).
    read(0, true, {}, {}, m_window, 0);
}

std::string PagedResult::from() const { return "(" + m_select + ") AS ZPAGINA"; }

std::string PagedResult::orderBy(bool p_forward) const {
    std::string texto;
    for (const OrderTerm& t : m_terms)
        texto +=
            (texto.empty() ? " ORDER BY " : ", ") + field(t.field) + (t.descending == p_forward ? " DESC" : " ASC");
    return texto;
}

int PagedResult::fieldOf(const std::string& p_field) const {
    int i = fieldIndex(p_field);
    if (i < 0) vb::raise(dbErrItemNotFound, "Item not found in this collection: '" + p_field + "'.");
    return i;
}

std::string PagedResult::beyond(const std::vector<vb::Variant>& p_row, bool p_forward, Params& p_params) const {
    // Null is below every value; "later" is greater when the scan runs up the term's order.
    // Term by term: later on it, or equal on it and later on the terms that follow.
    std::string texto, cierre;
    for (size_t i = 0; i < m_terms.size(); ++i) {
        const std::string f = field(m_terms[i].field);
        const vb::Variant& v = p_row[static_cast<size_t>(fieldOf(m_terms[i].field))];
        const bool mayor = p_forward != m_terms[i].descending;
        if (v.isNull()) {
            texto += "(" + (mayor ? f + " IS NOT NULL" : std::string("0")) + " OR (" + f + " IS NULL AND ";
        } else {
            // A bound on the first term lets the engine start its scan there.
            if (i == 0 && mayor) {
                texto += f + " >= ? AND ";
                p_params.add(v);
            }
            texto += "(" + (mayor ? f + " > ?" : "(" + f + " < ? OR " + f + " IS NULL)") + " OR (" + f + " = ? AND ";
            p_params.add(v).add(v);
        }
        cierre += "))";
    }
    return texto + "0" + cierre;
}

std::vector<std::pair<std::string, Params>> PagedResult::beyondRanges(const std::vector<vb::Variant>& p_row,
                                                                      bool p_forward) const {
    Params p;
    std::string c = beyond(p_row, p_forward, p);
    const OrderTerm& t = m_terms.front();
    const vb::Variant& v = p_row[static_cast<size_t>(fieldOf(t.field))];
    if (v.isNull() || p_forward != t.descending) return {{c, p}};
    // "Below the value or Null" is no range of an index: the values below it first, bounded by
    // it, then the Nulls, which come after them.
    const std::string f = field(t.field);
    Params valores;
    valores.add(v);
    for (const auto& x : p.positional()) valores.add(x);
    return {{f + " <= ? AND " + c, valores}, {f + " IS NULL", {}}};
}

long PagedResult::read(long p_at, bool p_forward, const std::string& p_condition, Params p_params, long p_limit,
                       long p_offset) const {
    std::string sql = "SELECT * FROM " + from() + (p_condition.empty() ? "" : " WHERE " + p_condition) +
                      orderBy(p_forward) + " LIMIT ? OFFSET ?";
    p_params.add(static_cast<int32_t>(p_limit)).add(static_cast<int32_t>(p_offset));
    auto rs = m_db->openRecordset(sql, p_params);
    if (m_names.empty()) const_cast<PagedResult*>(this)->m_names = rs->fieldNames();
    Window w;
    for (; !rs->eof(); rs->moveNext()) {
        std::vector<vb::Variant> fila;
        fila.reserve(static_cast<size_t>(rs->fieldCount()));
        for (int i = 0; i < rs->fieldCount(); ++i) fila.push_back(rs->value(i));
        w.rows.push_back(std::move(fila));
        ++m_rowsRead;
    }
    if (!p_forward) std::reverse(w.rows.begin(), w.rows.end());
    const long n = static_cast<long>(w.rows.size());
    w.start = p_forward ? p_at : p_at - n;
    if (n == 0) return 0;
    m_windows.insert(m_windows.begin(), std::move(w));
    if (m_windows.size() > kWindowsKept) m_windows.pop_back();
    return n;
}

void PagedResult::readBeyond(const std::vector<vb::Variant>& p_row, long p_at, bool p_forward, long p_limit) const {
    for (const auto& [condicion, valores] : beyondRanges(p_row, p_forward)) {
        const long n = read(p_at, p_forward, condicion, valores, p_limit, 0);
        p_limit -= n;
        p_at += p_forward ? n : -n;
        if (p_limit <= 0) return;
    }
}

void PagedResult::fetch(long p_pos) const {
    if (keyset()) {
        for (const Window& w : m_windows) {
            if (w.end() == p_pos) return readBeyond(w.rows.back(), p_pos, true, m_window);
            if (w.start > p_pos && w.start - p_pos <= m_window)
                return readBeyond(w.rows.front(), w.start, false, w.start - p_pos);
        }
    }
    if (p_pos == 0 || !keyset()) {
        read(p_pos, true, {}, {}, m_window, p_pos);
    } else if (p_pos + m_window >= m_count) {
        // From the end in the reverse order: the last rows, or a jump nearer the end than the start.
        read(m_count, false, {}, {}, m_count - p_pos, 0);
    } else if (p_pos <= m_count - p_pos - m_window) {
        read(p_pos, true, {}, {}, m_window, p_pos);
    } else {
        read(p_pos + m_window, false, {}, {}, m_window, m_count - p_pos - m_window);
    }
}

const std::vector<vb::Variant>& PagedResult::row(long p_pos) const {
    if (p_pos < 0 || p_pos >= m_count) noCurrentRecord();
    for (int vez = 0; vez < 2; ++vez) {
        for (const Window& w : m_windows)
            if (p_pos >= w.start && p_pos < w.end()) return w.rows[static_cast<size_t>(p_pos - w.start)];
        if (vez == 0) fetch(p_pos);
    }
    // The result holds fewer rows than it counted (changed since).
    noCurrentRecord();
}

void PagedResult::moveNext() {
    if (eof()) noCurrentRecord();
    ++m_pos;
}

void PagedResult::close() {
    m_open = false;
    m_windows.clear();
}

const vb::Variant& PagedResult::value(int index) const {
    const std::vector<vb::Variant>& fila = row(m_pos);
    if (index < 0 || index >= fieldCount()) vb::raise(dbErrItemNotFound, "Item not found in this collection.");
    return fila[static_cast<size_t>(index)];
}

void PagedResult::absolutePosition(long p_pos) {
    if (p_pos < 0 || p_pos >= m_count) noCurrentRecord();
    m_pos = p_pos;
}

std::vector<std::pair<std::string, Params>> PagedResult::runs(const std::vector<vb::Variant>& p_row,
                                                              bool p_before) const {
    // Null is below every value: below a value lie the lesser values and Null, above Null every
    // value. Before the row is below it on a term going up, above it going down.
    std::vector<std::pair<std::string, Params>> lista;
    std::string igual;
    Params prefijo;
    for (const OrderTerm& t : m_terms) {
        const std::string f = field(t.field);
        const vb::Variant& v = p_row[static_cast<size_t>(fieldOf(t.field))];
        const bool debajo = p_before != t.descending;
        std::vector<std::string> partes;
        if (v.isNull()) {
            if (!debajo) partes = {f + " IS NOT NULL"};
        } else {
            partes =
                debajo ? std::vector<std::string>{f + " < ?", f + " IS NULL"} : std::vector<std::string>{f + " > ?"};
        }
        for (const std::string& a : partes) {
            Params p = prefijo;
            if (a.back() == '?') p.add(v);
            lista.emplace_back(igual + a, std::move(p));
        }
        igual += v.isNull() ? f + " IS NULL AND " : f + " = ? AND ";
        if (!v.isNull()) prefijo.add(v);
    }
    return lista;
}

long PagedResult::placeOf(const std::vector<vb::Variant>& p_row, long p_from) const {
    // Out from the row both ways, a row of each side in turn, for a window's worth of rows: back
    // to the row before p_from (or the start) and on to the end, whose place is the count, so a
    // row near either end is placed at once.
    std::vector<std::pair<std::string, Params>> antes = runs(p_row, true);
    if (p_from > 0) {
        Params p;
        const std::string desde = beyond(row(p_from - 1), true, p);
        for (auto& [condicion, valores] : antes) {
            condicion += " AND " + desde;
            for (const auto& x : p.positional()) valores.add(x);
        }
    }
    Walk atras(m_db, from(), std::move(antes)), adelante(m_db, from(), runs(p_row, false));
    for (long paso = 0; paso < m_window; ++paso) {
        if (!atras.step()) return p_from + atras.rows();
        if (!adelante.step()) return m_count - 1 - adelante.rows();
    }
    // Farther from both: the rows before it in the order, counted by the engine over the ranges
    // of the order's index without handing a row over.
    long antesDeLaFila = 0;
    for (const auto& [condicion, valores] : runs(p_row, true))
        antesDeLaFila += static_cast<long>(
            vb::CDbl(m_db->scalar("SELECT COUNT(*) FROM " + from() + " WHERE " + condicion, valores)));
    return antesDeLaFila;
}

bool PagedResult::firstMeeting(const std::string& p_condition, Params p_params, const Params& p_more,
                               std::vector<vb::Variant>& p_row) const {
    for (const auto& x : p_more.positional()) p_params.add(x);
    // Only the fields of the order are read, so an index of them can answer alone.
    std::string campos;
    for (const OrderTerm& t : m_terms) campos += (campos.empty() ? "" : ", ") + field(t.field);
    auto rs = m_db->openRecordset(
        "SELECT " + campos + " FROM " + from() + " WHERE " + p_condition + orderBy(true) + " LIMIT 1", p_params);
    if (rs->eof()) return false;
    p_row.assign(static_cast<size_t>(fieldCount()), vb::Variant());
    for (size_t i = 0; i < m_terms.size(); ++i)
        p_row[static_cast<size_t>(fieldOf(m_terms[i].field))] = rs->value(static_cast<int>(i));
    return true;
}

long PagedResult::scan(long p_from, const std::string& p_condition, const Params& p_params) const {
    Params p;
    if (keyset()) {
        // The first row that meets it after the row before p_from: the engine tests the rows
        // without handing them over.
        std::vector<vb::Variant> fila;
        if (p_from > 0) {
            for (const auto& [tramo, valores] : beyondRanges(row(p_from - 1), true))
                if (firstMeeting(tramo + " AND " + p_condition, valores, p_params, fila)) break;
        } else {
            firstMeeting(p_condition, {}, p_params, fila);
        }
        if (fila.empty()) return -1;
        const long n = placeOf(fila, p_from);
        // The window after it, read from its values: the page that holds it is then read back
        // from there rather than counted off from an end.
        readBeyond(fila, n + 1, true, m_window);
        return n;
    }
    // Without a key the rows from p_from on, by their offset, each read as whether it meets the
    // condition, its place counted on the way. Every field is asked for, as the windows ask, so
    // that the engine reads the rows in the same order.
    for (const auto& x : p_params.positional()) p.add(x);
    p.add(static_cast<int32_t>(p_from));
    auto rs = m_db->openRecordset("SELECT CASE WHEN " + p_condition + " THEN 1 ELSE 0 END, * FROM " + from() +
                                      orderBy(true) + " LIMIT -1 OFFSET ?",
                                  p);
    for (long n = p_from; !rs->eof(); rs->moveNext(), ++n)
        if (vb::CLng(rs->value(0)) == 1) return n;
    return -1;
}

bool PagedResult::findFirst(const std::vector<std::pair<std::string, vb::Variant>>& p_criteria) {
    std::string c = "1";
    Params p;
    for (const auto& [f, v] : p_criteria) {
        fieldOf(f);
        if (v.isNull() || v.isEmpty()) {
            c += " AND " + field(f) + " IS NULL";
        } else {
            c += " AND " + field(f) +
                 (v.isString() ? std::string(" = ? COLLATE ") + JetSql::kNoCase : std::string(" = ?"));
            p.add(v);
        }
    }
    // The rows in memory first, as they were read: a row shown a moment ago is found even when
    // another connection has changed it since.
    std::vector<std::pair<int, const vb::Variant*>> campos;
    for (const auto& [f, v] : p_criteria) campos.emplace_back(fieldOf(f), &v);
    for (const Window& w : m_windows)
        for (size_t r = 0; r < w.rows.size(); ++r)
            if (std::all_of(campos.begin(), campos.end(), [&](const auto& c) {
                    return sameFieldValue(w.rows[r][static_cast<size_t>(c.first)], *c.second);
                })) {
                m_pos = w.start + static_cast<long>(r);
                return true;
            }
    long n = -1;
    if (m_count > 0) n = scan(0, c, p);
    if (n < 0) return false;
    m_pos = n;
    return true;
}

long PagedResult::findWhere(long p_from, const std::string& p_condition, const Params& p_params) {
    if (p_from < 0 || p_from >= m_count) return -1;
    return scan(p_from, "(" + p_condition + ")", p_params);
}

std::unique_ptr<Recordset> PagedResult::openAll() const {
    return m_db->openRecordset("SELECT * FROM " + from() + orderBy(true));
}

}  // namespace platform
