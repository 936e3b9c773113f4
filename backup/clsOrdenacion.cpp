/*
 * Sorts a collection in place by building a heap and then repeatedly moving its root to the end.
 * The column, type and direction are stored first, because every comparison reads them from the
 * object. Sifting and swapping both write through one replacement step, which keeps the
 * collection's length unchanged.
 */
#include "backup/clsOrdenacion.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace backup {

namespace {
const std::string kTitulo = "Método de ordenación del montículo";
}  // namespace

void clsOrdenacion::Ordenar(vb::Collection& p_Col, const std::string& p_strTipo, int16_t p_intColumna,
                            bool p_booDescendente) {
    m_strTipo = p_strTipo;
    m_intColumna = p_intColumna;
    m_booDescendente = p_booDescendente;
    platform::trapShow(kTitulo + ":Ordenar", [&] {
        const long n = p_Col.Count();
        // Positions above n / 2 have no children, so they are heaps already: with n = 5, only 2
        // and then 1 are sifted.
        long l = n / 2 + 1, r = n;
        while (l > 1) {
            --l;
            Criba(p_Col, l, r);
        }
        // Here l is 1. The root is the row that goes last, so it is swapped to r and the shorter
        // heap is sifted again: 2,1,3 becomes 1,2,3.
        while (r >= 2) {
            IntercambiarElementos(p_Col, 1, r);
            --r;
            Criba(p_Col, l, r);
        }
    });
}

void clsOrdenacion::Criba(vb::Collection& p_Col, long p_lngK, long p_lngR) {
    const std::string titulo = kTitulo + ":Criba";
    vb::Variant x;
    if (!platform::trapShow(titulo, [&] { x = p_Col.Item(p_lngK); })) return;
    long k = p_lngK, j = 2 * k;
    bool hecho = false;
    while (j <= p_lngR && !hecho) {
        // At j == p_lngR there is no second child; j + 1 would be a row already sorted or past the
        // end.
        if (j < p_lngR) {
            bool mayor = true;  // a failed comparison takes the second child
            platform::trapShow(titulo, [&] { mayor = booComparar(p_Col.Item(j), p_Col.Item(j + 1)); });
            if (mayor) ++j;
        }
        bool baja = false;  // a failed comparison ends the sift
        platform::trapShow(titulo, [&] { baja = booComparar(x, p_Col.Item(j)); });
        if (!baja) {
            hecho = true;
        } else {
            vb::Variant hijo;
            platform::trapShow(titulo, [&] { hijo = p_Col.Item(j); });
            SustituirElemento(p_Col, k, hijo);
            k = j;
            j = 2 * k;
        }
    }
    // Until this write, x is missing from the collection and the last child raised appears twice.
    SustituirElemento(p_Col, k, x);
}

void clsOrdenacion::IntercambiarElementos(vb::Collection& p_Col, long p_lngI, long p_lngJ) {
    if (p_lngI == p_lngJ) return;
    vb::Variant a, b;
    if (!platform::trapShow(kTitulo + ":IntercambiarElementos", [&] {
            a = p_Col.Item(p_lngI);
            b = p_Col.Item(p_lngJ);
        }))
        return;
    SustituirElemento(p_Col, p_lngI, b);
    SustituirElemento(p_Col, p_lngJ, a);
}

void clsOrdenacion::SustituirElemento(vb::Collection& p_Col, long p_lngPos, const vb::Variant& p_varElemento) {
    platform::trapShow(kTitulo + ":SustituirElemento", [&] {
        vb::Variant e = p_varElemento;  // the element may be the one removed
        // After removing the last element nothing remains at that position to insert before, so
        // the new one is appended.
        if (p_lngPos == p_Col.Count()) {
            p_Col.Remove(p_lngPos);
            p_Col.Add(e);
        } else {
            p_Col.Remove(p_lngPos);
            p_Col.AddBefore(e, {}, p_lngPos);
        }
    });
}

bool clsOrdenacion::booComparar(const vb::Variant& p_varPrimero, const vb::Variant& p_varSegundo) const {
    const std::string a = vb::CStr(vb::Collection::from(p_varPrimero).Item(m_intColumna));
    const std::string b = vb::CStr(vb::Collection::from(p_varSegundo).Item(m_intColumna));
    int cmp;
    // As numbers "9,5" sorts before "10"; as texts it would sort after.
    if (m_strTipo.rfind("IM", 0) == 0) {
        const double x = vb::Val(vb::Replace(a, ",", ".")), y = vb::Val(vb::Replace(b, ",", "."));
        cmp = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        cmp = a.compare(b);
        cmp = cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
    }
    // Ties give False in both directions, so equal rows stop the sift.
    return m_booDescendente ? cmp > 0 : cmp < 0;
}

}  // namespace backup
