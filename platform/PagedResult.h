#pragma once
// A query result read one window of rows at a time, with position, count and search, for lists
// that show a few rows of a large result. Only the windows in use are held in memory.
//
// With an order and key fields (fields whose values tell the rows apart), the key fields missing
// from the order follow it, and the window after or before a window in memory is read by the
// values of its boundary row ("after this row, in this order, LIMIT one window"); the first
// window is read from the start, the last ones from the end in the reverse order, and only a
// jump into the middle counts rows off with OFFSET. Without them a window is read by its offset.
// Positions are 0-based, as RowSet's.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Database.h"

namespace platform {

struct OrderTerm {
    std::string field;  // a field of the result
    bool descending = false;
};

class PagedResult : public Recordset {
public:
    // p_select: a SELECT of the suite's dialect without ORDER BY. p_window: rows read at a time.
    // p_countSql: a query whose one value is the record count of p_select (empty: its rows are
    // counted). A select the engine refuses raises here.
    PagedResult(DatabaseRef p_db, std::string p_select, std::vector<OrderTerm> p_order, std::vector<std::string> p_key,
                long p_window, const std::string& p_countSql = {});

    bool eof() const override { return m_pos >= m_count; }
    void moveNext() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    long recordCount() const override { return m_count; }
    const vb::Variant& value(int index) const override;
    using Recordset::value;

    void moveFirst() { m_pos = 0; }
    void moveLast() { m_pos = m_count > 0 ? m_count - 1 : 0; }
    long absolutePosition() const { return m_pos; }
    // Error 3021 outside the result.
    void absolutePosition(long p_pos);
    // Moves to the first row whose fields all equal their values (texts compare without regard
    // to case, as sameFieldValue); a row of the windows in memory is taken as it was read, before
    // the result is asked. False, and the position unchanged, when none does.
    bool findFirst(const std::vector<std::pair<std::string, vb::Variant>>& p_criteria);
    // The position of the first row at or after p_from that meets the condition (a condition of
    // the dialect on the result's fields, written as [FIELD], with its parameters); -1 when none.
    long findWhere(long p_from, const std::string& p_condition, const Params& p_params);
    // Every row in order from the first, on a forward cursor of its own (printing).
    std::unique_ptr<Recordset> openAll() const;
    // Rows read from the engine so far.
    long rowsRead() const { return m_rowsRead; }

private:
    struct Window {
        long start = 0;
        std::vector<std::vector<vb::Variant>> rows;
        long end() const { return start + static_cast<long>(rows.size()); }
    };
    bool keyset() const { return m_keyset; }
    const std::vector<vb::Variant>& row(long p_pos) const;
    void fetch(long p_pos) const;
    // Reads up to p_limit rows after p_offset that meet p_condition, in order (p_forward) or in
    // the reverse order, as the window that starts (forward) or ends (reverse) at p_at; gives the
    // rows read.
    long read(long p_at, bool p_forward, const std::string& p_condition, Params p_params, long p_limit,
              long p_offset) const;
    // Reads up to p_limit rows after (p_forward) or before the row, as read() does.
    void readBeyond(const std::vector<vb::Variant>& p_row, long p_at, bool p_forward, long p_limit) const;
    std::string from() const;
    std::string orderBy(bool p_forward) const;
    // The rows after (p_forward) or before the row, in order, as a condition with its values.
    std::string beyond(const std::vector<vb::Variant>& p_row, bool p_forward, Params& p_params) const;
    // The same rows as one or two conditions, in order, each a range of an index of the order:
    // going down the first term from a value, its lesser values and then its Nulls.
    std::vector<std::pair<std::string, Params>> beyondRanges(const std::vector<vb::Variant>& p_row,
                                                             bool p_forward) const;
    // The rows before (p_before) or after the row as disjoint runs, each a range of an index of
    // the order: equal on the first terms, and before or after the row on the next one.
    std::vector<std::pair<std::string, Params>> runs(const std::vector<vb::Variant>& p_row, bool p_before) const;
    // The order fields of the first row, in order, that meets the condition (its values, then
    // p_more's) into p_row; false when none does.
    bool firstMeeting(const std::string& p_condition, Params p_params, const Params& p_more,
                      std::vector<vb::Variant>& p_row) const;
    // The position of a row found at or after p_from: walked to from a known place near it, else
    // the rows before it counted.
    long placeOf(const std::vector<vb::Variant>& p_row, long p_from) const;
    // The position of the first row from p_from on that meets the condition; -1 when none.
    long scan(long p_from, const std::string& p_condition, const Params& p_params) const;
    int fieldOf(const std::string& p_field) const;

    DatabaseRef m_db;
    std::string m_select;
    std::vector<OrderTerm> m_terms;
    bool m_keyset = false;
    long m_window;
    long m_count = 0;
    long m_pos = 0;
    bool m_open = true;
    mutable std::vector<Window> m_windows;  // the latest first, a few at most
    mutable long m_rowsRead = 0;
};

}  // namespace platform
