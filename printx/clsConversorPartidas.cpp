/*
 * Keeps one list of box equivalences and looks it up from either side. A record is appended to a
 * vector and its position is stored in two keyed indexes, one under the province box and one under
 * the common box. Both conversions start from the unchanged box, try the exact box and sequence,
 * then the record for the whole box, and overwrite the results when one is found. Until the table
 * has been built, boxes come back as they went in.
 */
#include "printx/clsConversorPartidas.h"

#include "platform/ErrorTrap.h"
#include "runtime/Variant.h"

namespace printx {

std::string clsConversorPartidas::strClavePartida(int32_t p_lngNumero, int32_t p_lngSecuencia) {
    // Sequence 0 is a real sequence: box 1700 gives "K_1700_0", while -1 gives "K_1700_K". A
    // negative sequence other than -1 falls on the same whole-box key.
    return "K_" + std::to_string(p_lngNumero) + "_" + (p_lngSecuencia >= 0 ? std::to_string(p_lngSecuencia) : "K");
}

void clsConversorPartidas::AgregarConversion(int32_t p_lngNPTirvala, int32_t p_lngNSTirvala,
                                             const std::string& p_strTPTirvala, int32_t p_lngNPComun,
                                             int32_t p_lngNSComun, const std::string& p_strTPComun,
                                             const std::string& p_strVecComun, bool p_booGenerable) {
    m_Conversiones.push_back({p_lngNPTirvala, p_lngNSTirvala, p_strTPTirvala, p_lngNPComun, p_lngNSComun, p_strTPComun,
                              p_strVecComun, p_booGenerable});
    // The indexes hold a position, not a pointer, because the vector may move its records as it
    // grows.
    vb::Variant lugar(static_cast<int32_t>(m_Conversiones.size() - 1));
    // The two insertions are trapped apart, so a record refused by one index can still be found
    // through the other.
    platform::trapShow("AgregarConversion",
                       [&] { m_colTirvala.Add(lugar, strClavePartida(p_lngNPTirvala, p_lngNSTirvala)); });
    platform::trapShow("AgregarConversion",
                       [&] { m_colComun.Add(lugar, strClavePartida(p_lngNPComun, p_lngNSComun)); });
}

void clsConversorPartidas::AgregarConversiones(const std::string& p_strModelo) {
    platform::trapIgnore([&] {
        auto simple = [&](int32_t np, int32_t ns, int32_t cp, int32_t cs) {
            AgregarConversion(np, ns, "", cp, cs, "", "", true);
        };
        // Same box number on both sides: such a record changes no numbering and just supplies the
        // types and the replacement text for the whole box.
        auto entero = [&](int32_t b, const char* vec) { AgregarConversion(b, -1, "TX", b, -1, "ENT", vec, true); };
        if (p_strModelo == "220") {
            entero(2002, "99");
            // Sequences shift down by two: box 2025 sequence 2 becomes sequence 0, and sequence 30
            // becomes 28.
            for (int32_t j = 2; j <= 30; ++j)
                for (int32_t b = 2025; b <= 2029; ++b) simple(b, j, b, j - 2);
            // Sequence 1, left out of the loop above, goes to a box of its own: 2025 sequence 1
            // becomes box 2020 with sequence -1.
            for (int32_t k = 0; k < 5; ++k) simple(2025 + k, 1, 2020 + k, -1);
            simple(1719, 0, 1719, 1);
            simple(1710, 0, 1710, 1);
            simple(-1710, 0, 1710, 2);
            simple(-1711, 0, 1710, 3);
            for (int32_t i = 1; i <= 12; ++i)
                for (int32_t k = 0; k <= 5; ++k) simple(10138 + k, i, 2800 + k, i);
            for (int32_t b : {6020, 6120, 6220, 6320, 6420}) entero(b, "0000");
        } else {
            for (int32_t b = 1800; b <= 1813; ++b) simple(b, 1, b, 0);
            // The first box of each group of three (1814, 1817, up to 1979) is marked as not
            // generable, which is reported by ConversionComun_Tirvala.
            for (int32_t b = 1814; b <= 1981; ++b) AgregarConversion(b, 1, "", b, 0, "", "", (b - 1814) % 3 != 0);
            for (int32_t b = 2000; b <= 2011; ++b) simple(b, 1, b, 0);
            simple(-5249, -1, 6605, -1);
            entero(3576, "99");
            entero(3573, "99");
            simple(-2308, 0, 1710, 1);
            simple(-2309, 0, 1710, 2);
            simple(-2310, 0, 1710, 3);
        }
        for (int32_t b = 1700; b <= 1707; ++b) simple(b, 0, b, 1);
        // The ten groups are sequences 1 to 10 of common boxes 2320 to 2324. Group 1 keeps those
        // numbers; later ones take five boxes each from 9800, so g = 3, c = 2 pairs box 9807
        // sequence 0 with box 2322 sequence 3.
        for (int32_t g = 1; g <= 10; ++g)
            for (int32_t c = 0; c <= 4; ++c) simple(g == 1 ? 2320 + c : 9800 + 5 * (g - 2) + c, 0, 2320 + c, g);
        for (int32_t g = 1; g <= 10; ++g)
            for (int32_t c = 0; c <= 3; ++c) simple(g == 1 ? 2380 + c : 9850 + 4 * (g - 2) + c, 0, 2380 + c, g);
        for (int32_t b : {4004, 4014, 4023, 4035, 6000, 6100, 6200, 6300, 6400}) entero(b, "0000");
    });
    m_booAgregada = true;
}

const clsConversorPartidas::Conversion* clsConversorPartidas::objBuscar(const vb::Collection& p_colIndice,
                                                                        const std::string& p_strClave) const {
    if (!p_colIndice.Exists(p_strClave)) return nullptr;
    return &m_Conversiones.at(static_cast<size_t>(vb::CLng(p_colIndice.Item(p_strClave))));
}

void clsConversorPartidas::ConversionTirvala_Comun(int32_t p_lngNumParTirvala, int32_t p_lngNumSecTirvala,
                                                   int32_t& p_lngNumParComun, int32_t& p_lngNumSecComun,
                                                   std::string& p_strTipoComun, std::string& p_strVecComun) const {
    p_lngNumParComun = p_lngNumParTirvala;
    p_lngNumSecComun = p_lngNumSecTirvala;
    platform::trapIgnore([&] {
        const Conversion* c = objBuscar(m_colTirvala, strClavePartida(p_lngNumParTirvala, p_lngNumSecTirvala));
        bool exacta = c != nullptr;
        if (!c) c = objBuscar(m_colTirvala, strClavePartida(p_lngNumParTirvala, -1));
        if (!c) return;
        p_lngNumParComun = c->npComun;
        // A whole-box match keeps the caller's sequence: for model 220, box 2002 sequence 7 stays
        // at sequence 7 but receives type "ENT" and text "99".
        if (exacta) p_lngNumSecComun = c->nsComun;
        // A found record overwrites both texts even when its own are empty.
        p_strTipoComun = c->tpComun;
        p_strVecComun = c->vecComun;
    });
}

void clsConversorPartidas::ConversionComun_Tirvala(int32_t p_lngNumParComun, int32_t p_lngNumSecComun,
                                                   int32_t& p_lngNumParTirvala, int32_t& p_lngNumSecTirvala,
                                                   std::string& p_strTipoTirvala, bool& p_booGenerable) const {
    p_booGenerable = true;
    p_lngNumParTirvala = p_lngNumParComun;
    p_lngNumSecTirvala = p_lngNumSecComun;
    platform::trapIgnore([&] {
        const Conversion* c = objBuscar(m_colComun, strClavePartida(p_lngNumParComun, p_lngNumSecComun));
        bool exacta = c != nullptr;
        if (!c) c = objBuscar(m_colComun, strClavePartida(p_lngNumParComun, -1));
        if (!c) return;
        p_lngNumParTirvala = c->npTirvala;
        if (exacta) p_lngNumSecTirvala = c->nsTirvala;
        p_booGenerable = c->generable;
        p_strTipoTirvala = c->tpTirvala;
    });
}

}  // namespace printx
