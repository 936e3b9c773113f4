#include "platform/PagedResult.h"

#include <algorithm>

#include "platform/FieldValue.h"
#include "platform/JetSql.h"

namespace platform {

namespace {

constexpr size_t kWindowsKept = 3;

std::string field(const std::string& p_name) { return "[" + bareName(p_name) + "]"; }

[[noreturn]] void noCurrentRecord() { vb::raise(dbErrNoCurrentRecord, "No current record."); }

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

void PagedResult::read(long p_at, bool p_forward, const std::string& p_condition, Params p_params, long p_limit,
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
    w.start = p_forward ? p_at : p_at - static_cast<long>(w.rows.size());
    if (w.rows.empty()) return;
    m_windows.insert(m_windows.begin(), std::move(w));
    if (m_windows.size() > kWindowsKept) m_windows.pop_back();
}

void PagedResult::fetch(long p_pos) const {
    if (keyset()) {
        for (const Window& w : m_windows) {
            if (w.end() == p_pos) {
                Params p;
                std::string c = beyond(w.rows.back(), true, p);
                return read(p_pos, true, c, p, m_window, 0);
            }
            if (w.start > p_pos && w.start - p_pos <= m_window) {
                Params p;
                std::string c = beyond(w.rows.front(), false, p);
                return read(w.start, false, c, p, w.start - p_pos, 0);
            }
        }
    }
    if (p_pos == 0 || !keyset()) return read(p_pos, true, {}, {}, m_window, p_pos);
    // From the end in the reverse order: the last rows, or a jump nearer the end than the start.
    if (p_pos + m_window >= m_count) return read(m_count, false, {}, {}, m_count - p_pos, 0);
    if (p_pos <= m_count - p_pos - m_window) return read(p_pos, true, {}, {}, m_window, p_pos);
    read(p_pos + m_window, false, {}, {}, m_window, m_count - p_pos - m_window);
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

long PagedResult::countBefore(const std::vector<vb::Variant>& p_row) const {
    // The rows before it fall in disjoint runs, each equal on the first terms and before it on
    // the next one: counted run by run, each a range of an index of the order.
    std::string suma, igual;
    Params p, prefijo;
    for (const OrderTerm& t : m_terms) {
        const std::string f = field(t.field);
        const vb::Variant& v = p_row[static_cast<size_t>(fieldOf(t.field))];
        // Before a value: below it (and Null) going up, above it going down; before Null: the
        // values going down.
        std::vector<std::string> antes;
        if (v.isNull()) {
            if (t.descending) antes = {f + " IS NOT NULL"};
        } else {
            antes = t.descending ? std::vector<std::string>{f + " > ?"}
                                 : std::vector<std::string>{f + " < ?", f + " IS NULL"};
        }
        for (const std::string& a : antes) {
            suma += std::string(suma.empty() ? "" : " + ") + "(SELECT COUNT(*) FROM " + from() + " WHERE " + igual + a +
                    ")";
            for (const auto& x : prefijo.positional()) p.add(x);
            if (a.back() == '?') p.add(v);
        }
        igual += v.isNull() ? f + " IS NULL AND " : f + " = ? AND ";
        if (!v.isNull()) prefijo.add(v);
    }
    if (suma.empty()) return 0;
    return static_cast<long>(vb::CDbl(m_db->scalar("SELECT " + suma, p)));
}

long PagedResult::scan(long p_from, const std::string& p_condition, const Params& p_params) const {
    Params p;
    if (keyset()) {
        // The first row that meets it after the row before p_from, then the rows before it
        // counted: the engine does both without handing a row over.
        std::string c = p_from > 0 ? beyond(row(p_from - 1), true, p) + " AND " + p_condition : p_condition;
        for (const auto& x : p_params.positional()) p.add(x);
        // Only the fields of the order are read, so an index of them can answer alone.
        std::string campos;
        for (const OrderTerm& t : m_terms) campos += (campos.empty() ? "" : ", ") + field(t.field);
        auto rs =
            m_db->openRecordset("SELECT " + campos + " FROM " + from() + " WHERE " + c + orderBy(true) + " LIMIT 1", p);
        if (rs->eof()) return -1;
        std::vector<vb::Variant> fila(static_cast<size_t>(fieldCount()));
        for (size_t i = 0; i < m_terms.size(); ++i)
            fila[static_cast<size_t>(fieldOf(m_terms[i].field))] = rs->value(static_cast<int>(i));
        return countBefore(fila);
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
            c += " AND " + field(f) + (v.isString() ? " = ? COLLATE NOCASE" : " = ?");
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
