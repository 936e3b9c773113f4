// The rows a plain SQLite statement gives, as texts: what the plain peers read and show.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace bench {

// Steps the prepared statement to its end, appending each row's columns as texts (NULL as "").
inline void leerFilas(sqlite3_stmt* p_st, std::vector<std::vector<std::string>>& p_filas) {
    while (sqlite3_step(p_st) == SQLITE_ROW) {
        std::vector<std::string> fila;
        for (int c = 0; c < sqlite3_column_count(p_st); ++c) {
            const unsigned char* x = sqlite3_column_text(p_st, c);
            fila.emplace_back(x ? reinterpret_cast<const char*>(x) : "");
        }
        p_filas.push_back(std::move(fila));
    }
}

}  // namespace bench
