/*
 * Checks the row reader over results held in memory: the contents and position of each row, the
 * limit, where the result is left, and the difference between an empty collection and Nothing.
 */
#include "main/list/colLeerRegistros.h"

#include <gtest/gtest.h>

using list::colLeerRegistros;

namespace {

// The identifier is ten times the row number, so it cannot be confused with the position: row 3
// holds 30 but has "K_CLAVE" 3. Row 2 has a Null name.
platform::RowSet filas(std::vector<std::string> campos, int n) {
    std::vector<std::vector<vb::Variant>> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({vb::Variant(i * 10), i == 2 ? vb::Variant(vb::Null) : vb::Variant("x")});
    return platform::RowSet(std::move(campos), std::move(rows));
}

}  // namespace

TEST(LeerRegistrosTest, RowsWithTheirPositions) {
    platform::RowSet rst = filas({"ID", "NOMBRE"}, 20);
    rst.absolutePosition(19);  // the reader starts at the first row wherever the result stands
    vb::Collection todas = colLeerRegistros(&rst, -1);
    ASSERT_FALSE(todas.isNothing());
    EXPECT_EQ(todas.Count(), 20);
    vb::Collection tercera = todas.Sub(3);
    // Two fields and the position.
    EXPECT_EQ(tercera.Count(), 3);
    EXPECT_EQ(tercera.KeyAt(1), "ID");
    EXPECT_EQ(tercera["id"], vb::Variant(30));
    EXPECT_EQ(tercera["K_CLAVE"], vb::Variant(3));
    EXPECT_TRUE(todas.Sub(2)["NOMBRE"].isNull());

    rst.absolutePosition(19);
    vb::Collection cinco = colLeerRegistros(&rst, 5);
    ASSERT_EQ(cinco.Count(), 5);
    EXPECT_EQ(cinco.Sub(3)["K_CLAVE"], vb::Variant(3));
    EXPECT_EQ(rst.absolutePosition(), 5);  // on the sixth row

    // A limit of 0 on a result that has rows gives an empty collection; Nothing is kept for a
    // failed read.
    vb::Collection ninguna = colLeerRegistros(&rst, 0);
    ASSERT_FALSE(ninguna.isNothing());
    EXPECT_EQ(ninguna.Count(), 0);
}

TEST(LeerRegistrosTest, WhatCannotBeRead) {
    // A bare nullptr fits both pointer overloads equally well, so this call relies on the one that
    // takes std::nullptr_t.
    vb::Collection sinResultado = colLeerRegistros(nullptr, -1);
    ASSERT_FALSE(sinResultado.isNothing());
    EXPECT_EQ(sinResultado.Count(), 0);

    platform::RowSet vacio = filas({"ID", "NOMBRE"}, 0);
    EXPECT_TRUE(colLeerRegistros(&vacio, -1).isNothing());

    // "id" collides with "ID" because keys ignore case, and a field "K_CLAVE" collides with the
    // position added after the fields. Either one fails on the first row and gives up the whole
    // read.
    for (const char* repetido : {"id", "K_CLAVE"}) {
        SCOPED_TRACE(repetido);
        platform::RowSet rst = filas({"ID", repetido}, 3);
        EXPECT_TRUE(colLeerRegistros(&rst, -1).isNothing());
    }
}
