/*
 * Keeps the settings of a barcode control, draws the chosen symbology into a 32-bit picture and
 * saves that picture as a BMP. The setters store a value and tell the host; nothing is computed
 * until paintBarcode(), which clears the surface, works out the sizes, places the pen, runs the
 * encoder of barType and then adds the text. The encoders get the control itself, and the drawing
 * primitives share the pen, bar height and widths in m_state, so the sizes must be known before an
 * encoder runs. The save, paint and measure entry points trap failures and return their number,
 * with the description kept in m_saveError. The settings travel to and from a PropertyBag by name.
 */
#include "tools/OlmBarCodeX.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/Texts.h"
#include "runtime/Error.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"
#include "tools/Bar2of5.h"
#include "tools/BarCodabar.h"
#include "tools/BarCode11.h"
#include "tools/BarCode128.h"
#include "tools/BarCode39.h"
#include "tools/BarCode93.h"
#include "tools/BarMSI.h"
#include "tools/BarUPCEAN.h"
#include "tools/Int16.h"
#include "tools/OlmBarCodeTables.h"

namespace tools {

namespace {

constexpr int kDefaultWidth = 320;
constexpr int kDefaultHeight = 240;
// 96 dots per inch divided by 0.0254 metres per inch is 3779.5, rounded up.
constexpr int kDotsPerMeter96Dpi = 3780;

int16_t lengthOf(const std::string& s) { return I16(vb::Len(s)).v(); }

uint32_t colourOf(const vb::Variant& v) {
    // A Long keeps its 32 bits, so a colour with the top bit set, held as a negative number, comes
    // back unchanged.
    if (v.type() == vb::VarType::Long) return static_cast<uint32_t>(v.asLong());
    double d = vb::CDbl(v);
    // A negative number of another type is read as the same signed 32-bit value: -2147483633
    // becomes 2147483663, which is 0x8000000F. What is still outside 32 bits after this is an
    // overflow.
    if (d < 0) d += 4294967296.0;
    if (d < 0 || d >= 4294967296.0) vb::raise(vb::errOverflow);
    return static_cast<uint32_t>(d);
}

// The inverse of colourOf(): a colour with the top bit set is stored as a negative Long.
vb::Variant colourValue(uint32_t c) { return vb::Variant(static_cast<int32_t>(c)); }

std::string truthText(bool b) { return b ? vb::regional().trueWord : vb::regional().falseWord; }

// A supplement switch's text: the regional words, and "Falso" (the stored word of the hidden
// barcode window) as false whatever the regional language.
bool switchValue(const std::string& text) {
    if (vb::textEquals(vb::Trim(text), "Falso")) return false;
    return vb::CBool(vb::Variant(text));
}

}  // namespace

OlmBarCodeX::OlmBarCodeX()
    : m_surface(kDefaultWidth, kDefaultHeight, QImage::Format_RGB32),
      m_barcode("123456789012"),
      m_barHeight(0),
      m_barleftMargin(10),
      m_bartopMargin(10),
      m_barBackColor(kButtonFace),
      m_barForeColor(kButtonText),
      m_barFontColor(0),
      m_barguardBars(true),
      m_stopChar("B"),
      m_startChar("A"),
      m_barcheckCharacter(true),
      m_barsupHeight(1),
      m_barCode128Set(1),
      m_bardrawText(true),
      m_barsuplementTopMargin(0),
      m_barextraHeight(10),
      m_Xsize(1),
      m_Hsize(0.45),
      m_Isize(1),
      m_Nsize(2),
      m_barsupSeparation(10),
      m_bartextOnTop(false),
      m_barType(0),
      m_sup2(false),
      m_sup5(false),
      m_upceSystem("1"),
      m_postnetShort(10),
      m_postnetTall(20) {
    // The resolution is fixed because drawText() takes its font metrics from this surface; without
    // it the size of the text would depend on the default resolution of the image.
    m_surface.setDotsPerMeterX(kDotsPerMeter96Dpi);
    m_surface.setDotsPerMeterY(kDotsPerMeter96Dpi);
    clearSurface();
}

// ---- properties ----

bool OlmBarCodeX::isDesignTime() const {
    // While properties are being loaded the answer is false, which spares the host a refresh for
    // each value read.
    if (m_loadingProperties) return false;
    // A true result implies that m_host is set, and callers use the pointer on that strength
    // without testing it again.
    return m_host && !m_host->userMode();
}

// A stand-alone control leaves the host out altogether. Otherwise the host repaints first, at
// design time only, and is then told the name of the property; that notice is also sent while
// properties are loading.
void OlmBarCodeX::changed(const char* name) {
    if (m_standAlone) return;
    if (isDesignTime()) m_host->refresh();
    if (m_host) m_host->propertyChanged(name);
}

// The setters below follow this form: the value is stored unchecked, and an unsuitable one shows
// only when paintBarcode() next uses it.
void OlmBarCodeX::barcode(const std::string& v) {
    m_barcode = v;
    changed("barcode");
}
void OlmBarCodeX::barHeight(int16_t v) {
    m_barHeight = v;
    changed("barHeight");
}
void OlmBarCodeX::barleftMargin(int16_t v) {
    m_barleftMargin = v;
    changed("barleftMargin");
}
void OlmBarCodeX::bartopMargin(int16_t v) {
    m_bartopMargin = v;
    changed("bartopMargin");
}
// The colour is kept unresolved, so a system colour stays a system colour when it is saved;
// resolveColour() translates it at painting time.
void OlmBarCodeX::barBackColor(uint32_t v) {
    m_barBackColor = v;
    changed("barBackColor");
}
void OlmBarCodeX::barForeColor(uint32_t v) {
    m_barForeColor = v;
    changed("barForeColor");
}
void OlmBarCodeX::barFontColor(uint32_t v) {
    m_barFontColor = v;
    changed("barFontColor");
}
void OlmBarCodeX::barFont(const BarFont& v) {
    m_font = v;
    changed("barFont");
}
void OlmBarCodeX::barguardBars(bool v) {
    m_barguardBars = v;
    changed("barguardBars");
}
void OlmBarCodeX::barCODABARStopChar(const std::string& v) {
    m_stopChar = v;
    changed("barCODABARStopChar");
}
void OlmBarCodeX::barCODABARStartChar(const std::string& v) {
    m_startChar = v;
    changed("barCODABARStartChar");
}
void OlmBarCodeX::barcheckCharacter(bool v) {
    m_barcheckCharacter = v;
    changed("barcheckCharacter");
}
void OlmBarCodeX::barsupHeight(int16_t v) {
    m_barsupHeight = v;
    changed("barsupHeight");
}
void OlmBarCodeX::barCode128Set(int32_t v) {
    m_barCode128Set = v;
    changed("barCode128Set");
}
void OlmBarCodeX::barsuplementTopMargin(int16_t v) {
    m_barsuplementTopMargin = v;
    changed("barsuplementTopMargin");
}
void OlmBarCodeX::barextraHeight(int16_t v) {
    m_barextraHeight = v;
    changed("barextraHeight");
}
void OlmBarCodeX::Xsize(int16_t v) {
    m_Xsize = v;
    changed("Xsize");
}
void OlmBarCodeX::Hsize(double v) {
    m_Hsize = v;
    changed("Hsize");
}
void OlmBarCodeX::Isize(int16_t v) {
    m_Isize = v;
    changed("Isize");
}
void OlmBarCodeX::Nsize(int16_t v) {
    m_Nsize = v;
    changed("Nsize");
}
void OlmBarCodeX::barsupSeparation(int16_t v) {
    m_barsupSeparation = v;
    changed("barsupSeparation");
}
void OlmBarCodeX::bartextOnTop(bool v) {
    m_bartextOnTop = v;
    changed("bartextOnTop");
}
// A number that matches no symbology is accepted; runEncoder() then draws no bars.
void OlmBarCodeX::barType(int32_t v) {
    m_barType = v;
    changed("barType");
}
void OlmBarCodeX::barpostnetHeightShortBar(int16_t v) {
    m_postnetShort = v;
    changed("barpostnetHeightShortBar");
}
void OlmBarCodeX::barpostnetHeightTallBar(int16_t v) {
    m_postnetTall = v;
    changed("barpostnetHeightTallBar");
}
void OlmBarCodeX::barsupplement(const std::string& v) {
    m_barsupplement = v;
    changed("barsupplement");
}

// The switches are booleans inside but texts outside, in the regional words that switchValue()
// reads back.
std::string OlmBarCodeX::barUPCEANSupplement2() const { return truthText(m_sup2); }
std::string OlmBarCodeX::barUPCEANSupplement5() const { return truthText(m_sup5); }

void OlmBarCodeX::barUPCEANSupplement2(const std::string& v) {
    m_sup2 = switchValue(v);
    changed("barUPCEANSupplement2");
}

void OlmBarCodeX::barUPCEANSupplement5(const std::string& v) {
    m_sup5 = switchValue(v);
    changed("barUPCEANSupplement5");
}

int32_t OlmBarCodeX::barUPCESytem() const { return vb::CLng(vb::Variant(m_upceSystem)); }

void OlmBarCodeX::barUPCESytem(int32_t v) {
    m_upceSystem = std::to_string(v);
    changed("barUPCESytem");
}

// Does not go through changed(): the host is refreshed at design time but gets no
// propertyChanged().
void OlmBarCodeX::bardrawText(bool v) {
    m_bardrawText = v;
    if (!m_standAlone && isDesignTime()) m_host->refresh();
}

// The value lasts until the next calculateSizes(), which replaces it for every symbology it knows.
// With an unknown barType it stays and still sets the automatic bar height.
void OlmBarCodeX::Lsize(int16_t v) {
    m_Lsize = v;
    if (isDesignTime()) m_host->refresh();
}

// ---- persistence ----

void OlmBarCodeX::ReadProperties(const PropertyBag& bag) {
    // Must be set before the first setter runs, since it is what makes isDesignTime() answer
    // false.
    m_loadingProperties = true;
    // Each property has its own trap, so one bad value leaves its field as it was and the rest are
    // still read. Most defaults are the current field values, which means a missing property
    // changes nothing.
    auto read = [&](const char* name, const vb::Variant& def, auto assign) {
        // A value that cannot be read or converted is skipped.
        platform::trapIgnore([&] { assign(bag.ReadProperty(name, def)); });
    };
    using V = const vb::Variant&;
    // The code and the height are stored straight into their fields, without a notice to the host.
    // A missing code gives this fixed text, which is not the one set by the constructor.
    read("barCode", "012345678912", [&](V v) { m_barcode = vb::CStr(v); });
    read("barHeight", 0, [&](V v) { m_barHeight = vb::CInt(v); });
    read("barleftMargin", 10, [&](V v) { barleftMargin(vb::CInt(v)); });
    read("bartopMargin", 10, [&](V v) { bartopMargin(vb::CInt(v)); });
    read("barbackColor", colourValue(m_barBackColor), [&](V v) { barBackColor(colourOf(v)); });
    read("barForeColor", colourValue(m_barForeColor), [&](V v) { barForeColor(colourOf(v)); });
    read("barFontColor", colourValue(m_barFontColor), [&](V v) { barFontColor(colourOf(v)); });
    read("barFont", vb::Variant(), [&](V v) {
        // Missing: the current font stays; anything but a font is a value that cannot be converted.
        if (v.isEmpty()) return;
        auto font = v.as<BarFont>();
        if (!font) vb::raise(vb::errTypeMismatch);
        barFont(*font);
    });
    read("barguardBars", m_barguardBars, [&](V v) { barguardBars(vb::CBool(v)); });
    read("barCODABARStopChar", m_stopChar, [&](V v) { barCODABARStopChar(vb::CStr(v)); });
    read("barCODABARStartChar", m_startChar, [&](V v) { barCODABARStartChar(vb::CStr(v)); });
    read("barcheckCharacter", m_barcheckCharacter, [&](V v) { barcheckCharacter(vb::CBool(v)); });
    read("barsupHeight", m_barsupHeight, [&](V v) { barsupHeight(vb::CInt(v)); });
    read("barCode128Set", m_barCode128Set, [&](V v) { barCode128Set(vb::CLng(v)); });
    read("bardrawText", m_bardrawText, [&](V v) { bardrawText(vb::CBool(v)); });
    read("barsuplementTopMargin", m_barsuplementTopMargin, [&](V v) { barsuplementTopMargin(vb::CInt(v)); });
    read("barextraHeight", m_barextraHeight, [&](V v) { barextraHeight(vb::CInt(v)); });
    read("Xsize", m_Xsize, [&](V v) { Xsize(vb::CInt(v)); });
    read("Hsize", m_Hsize, [&](V v) { Hsize(vb::CDbl(v)); });
    read("Isize", m_Isize, [&](V v) { Isize(vb::CInt(v)); });
    read("Nsize", m_Nsize, [&](V v) { Nsize(vb::CInt(v)); });
    read("barsupSeparation", m_barsupSeparation, [&](V v) { barsupSeparation(vb::CInt(v)); });
    read("bartextOnTop", m_bartextOnTop, [&](V v) { bartextOnTop(vb::CBool(v)); });
    read("barType", m_barType, [&](V v) { barType(vb::CLng(v)); });
    read("barUPCEANSupplement2", barUPCEANSupplement2(), [&](V v) { barUPCEANSupplement2(vb::CStr(v)); });
    read("barUPCEANSupplement5", barUPCEANSupplement5(), [&](V v) { barUPCEANSupplement5(vb::CStr(v)); });
    read("barUPCESytem", barUPCESytem(), [&](V v) { barUPCESytem(vb::CLng(v)); });
    read("barpostnetHeightShortBar", m_postnetShort, [&](V v) { barpostnetHeightShortBar(vb::CInt(v)); });
    read("barpostnetHeightTallBar", m_postnetTall, [&](V v) { barpostnetHeightTallBar(vb::CInt(v)); });
    // Left set, this flag would keep the control from ever refreshing its host at design time
    // again.
    m_loadingProperties = false;
}

// The names must match those in ReadProperties(): a name changed on one side only makes the stored
// value look missing, and the default is taken in silence.
void OlmBarCodeX::WriteProperties(PropertyBag& bag) const {
    using T = PropertyType;
    bag.WriteProperty("barCode", m_barcode, T::Text);
    bag.WriteProperty("barHeight", m_barHeight, T::Integer);
    bag.WriteProperty("barleftMargin", m_barleftMargin, T::Integer);
    bag.WriteProperty("bartopMargin", m_bartopMargin, T::Integer);
    bag.WriteProperty("barbackColor", colourValue(m_barBackColor), T::Colour);
    bag.WriteProperty("barForeColor", colourValue(m_barForeColor), T::Colour);
    bag.WriteProperty("barFontColor", colourValue(m_barFontColor), T::Colour);
    // The bag gets a font object of its own, so later changes to m_font do not reach it.
    bag.WriteProperty("barFont", std::make_shared<BarFont>(m_font), T::Font);
    bag.WriteProperty("barguardBars", m_barguardBars, T::Boolean);
    bag.WriteProperty("barCODABARStopChar", m_stopChar, T::Text);
    bag.WriteProperty("barCODABARStartChar", m_startChar, T::Text);
    bag.WriteProperty("barcheckCharacter", m_barcheckCharacter, T::Boolean);
    bag.WriteProperty("barsupHeight", m_barsupHeight, T::Integer);
    bag.WriteProperty("barCode128Set", m_barCode128Set, T::Long);
    bag.WriteProperty("bardrawText", m_bardrawText, T::Boolean);
    bag.WriteProperty("barsuplementTopMargin", m_barsuplementTopMargin, T::Integer);
    bag.WriteProperty("barextraHeight", m_barextraHeight, T::Integer);
    bag.WriteProperty("Xsize", m_Xsize, T::Integer);
    bag.WriteProperty("Hsize", m_Hsize, T::Double);
    bag.WriteProperty("Isize", m_Isize, T::Integer);
    bag.WriteProperty("Nsize", m_Nsize, T::Integer);
    bag.WriteProperty("barsupSeparation", m_barsupSeparation, T::Integer);
    bag.WriteProperty("bartextOnTop", m_bartextOnTop, T::Boolean);
    bag.WriteProperty("barType", m_barType, T::Long);
    bag.WriteProperty("barUPCEANSupplement2", barUPCEANSupplement2(), T::Text);
    bag.WriteProperty("barUPCEANSupplement5", barUPCEANSupplement5(), T::Text);
    bag.WriteProperty("barUPCESytem", barUPCESytem(), T::Long);
    bag.WriteProperty("barpostnetHeightShortBar", m_postnetShort, T::Integer);
    bag.WriteProperty("barpostnetHeightTallBar", m_postnetTall, T::Integer);
}

// Produces the stored form of one particular control: a temporary control is given the settings,
// writes them to a first bag, and the entries are then copied to the result with lower-case names
// behind the two extents.
PropertyBag OlmBarCodeX::barcodeFormBag() {
    OlmBarCodeX c;
    c.standAlone(true);
    c.barcode("123456789012");
    // A height other than zero makes calculateSizes() ignore Hsize.
    c.barHeight(35);
    c.bartopMargin(2);
    c.barBackColor(0x00FFFFFF);
    c.barForeColor(kButtonText);
    c.barCode128Set(2);
    c.bardrawText(false);
    c.Xsize(2);
    c.Hsize(1.0);
    c.barsupSeparation(5);
    c.barType(EAN128);
    PropertyBag written;
    c.WriteProperties(written);

    PropertyBag bag;
    bag.WriteProperty("_extentx", 31036, PropertyType::Long);
    bag.WriteProperty("_extenty", 1244, PropertyType::Long);
    for (const PropertyBag::Entry& e : written.entries()) {
        vb::Variant value = e.value;
        // The stored switches hold the Spanish word, whatever the regional language is now.
        if (e.name == "barUPCEANSupplement2" || e.name == "barUPCEANSupplement5") value = "Falso";
        bag.WriteProperty(vb::LCase(e.name), value, e.type);
    }
    return bag;
}

// ---- picture ----

void OlmBarCodeX::setSize(int16_t width, int16_t height) {
    // A size of zero or less gives a null image, which the save and paint methods report as an
    // invalid call. The new image takes over neither resolution nor contents, so both are set
    // again below.
    m_surface = QImage(width > 0 ? width : 0, height > 0 ? height : 0, QImage::Format_RGB32);
    m_surface.setDotsPerMeterX(kDotsPerMeter96Dpi);
    m_surface.setDotsPerMeterY(kDotsPerMeter96Dpi);
    clearSurface();
}

QRgb OlmBarCodeX::resolveColour(uint32_t colour) {
    // The top bit marks a system colour, with the rest as an index: 0x8000000F is entry 15,
    // 0xF0F0F0. These entries are written red first, unlike the plain colours handled below.
    if (colour & 0x80000000u) {
        // System colours, with the platform's classic defaults.
        static const QRgb system[] = {0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464,
                                      0x000000, 0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF,
                                      0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x434E54, 0xFFFFFF,
                                      0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1};
        const uint32_t index = colour & 0x7FFFFFFFu;
        // There are 25 entries, so index 25 and above is refused rather than read past the table.
        if (index >= sizeof system / sizeof system[0]) vb::raise(vb::errInvalidCall);
        // The alpha byte is always full, so pixels can be compared as whole numbers with qRgb()
        // values in savedPicture().
        return 0xFF000000u | system[index];
    }
    // A plain colour has red in its lowest byte: 0x000000FF is pure red.
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void OlmBarCodeX::clearSurface() {
    // Measuring must leave the pixels of the surface alone.
    if (!m_measuring) m_surface.fill(resolveColour(m_barBackColor));
}

void OlmBarCodeX::fillRect(long x, long y, long w, long h, QRgb colour) {
    if (m_measuring) return;
    // The rectangle is clipped to the surface, with x1 and y1 just outside it. One that lies
    // wholly outside, or has no width or height, ends at the test below.
    const long x0 = std::max(0L, x), y0 = std::max(0L, y);
    const long x1 = std::min<long>(m_surface.width(), x + w);
    const long y1 = std::min<long>(m_surface.height(), y + h);
    if (x0 >= x1 || y0 >= y1) return;
    // One detach for the rectangle, not one for each of its rows.
    uchar* bits = m_surface.bits();
    // The stride is in bytes, so the row is located on the byte pointer before the cast to pixels.
    const qsizetype stride = m_surface.bytesPerLine();
    for (long row = y0; row < y1; ++row) {
        auto* line = reinterpret_cast<QRgb*>(bits + row * stride);
        std::fill(line + x0, line + x1, colour);
    }
}

void OlmBarCodeX::paintBarcode() {
    clearSurface();
    m_state.humanText.clear();
    m_state.supplementText.clear();
    // Has to come before the encoder, since addBar() and paintChar2() use the widths and the
    // height set here.
    calculateSizes();
    m_state.penX = m_barleftMargin;
    m_state.penY = m_bartopMargin;
    // Zero stands for "not set by the encoder"; in that case the symbol is taken to end where the
    // pen stopped.
    m_state.symbolEnd = 0;
    runEncoder();
    if (m_state.symbolEnd == 0) m_state.symbolEnd = m_state.penX;
    // An encoder that leaves no text of its own gets the barcode as entered.
    if (m_state.humanText.empty()) m_state.humanText = m_barcode;
    if (!m_bardrawText) return;
    if (m_measuring) {
        // The text never stops a picture that has an application to draw it.
        if (!QGuiApplication::instance()) vb::raise(vb::errInvalidCall, "Drawing barcode text needs a QGuiApplication");
        return;
    }
    drawText();
}

// With an unknown type the pen stays at the left margin and no failure is raised, so
// paintBarcode() goes on to the text.
void OlmBarCodeX::runEncoder() {
    switch (m_barType) {
    case Code39: BarCode39::paintBAR39(*this); break;
    case Code39Ext: BarCode39::paintBAR39Ext(*this); break;
    case Interleaved25: Bar2of5::paintInterleaved25(*this); break;
    case Code11: BarCode11::paintCODE11(*this); break;
    case Codabar: BarCodabar::paintCODABAR(*this); break;
    case MSI: BarMSI::paintMSI(*this); break;
    case UPCA: BarUPCEAN::paintUPCA(*this); break;
    case Industrial25: Bar2of5::paintIND25(*this); break;
    case Matrix25: Bar2of5::paintMAT25(*this); break;
    case Code93: BarCode93::paintBAR93(*this); break;
    case EAN13: BarUPCEAN::paintEAN13(*this); break;
    case EAN8: BarUPCEAN::paintEAN8(*this); break;
    case UPCE: BarUPCEAN::paintUPCE(*this); break;
    case Code128: BarCode128::paintCode128(*this); break;
    case Code93Ext: BarCode93::paintBAR93Ext(*this); break;
    case POSTNET: Bar2of5::paintPOSTNET(*this); break;
    case EAN128: BarCode128::paintEAN128(*this); break;
    default: break;
    }
}

int16_t OlmBarCodeX::saveToBMP(const std::string& name) { return saveToBMPFile(name + ".bmp"); }

int16_t OlmBarCodeX::saveToBMPFile(const std::string& path) {
    // The result is the failure's number, 0 when the picture was saved.
    platform::Failure fallo;
    m_saveError.clear();
    // Whatever is raised inside ends up in fallo, so callers check the returned number and never
    // see an exception from these steps.
    platform::trapQuiet(
        [&] {
            paintBarcode();
            const std::string file = platform::nativePath(path);
            // Tested only after painting, so a bar that does not fit is reported in preference to
            // an empty surface.
            if (m_surface.isNull()) vb::raise(vb::errInvalidCall);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            // The BMP is encoded in memory first, so an encoding failure leaves the disk
            // untouched.
            if (!savedPicture().save(&buffer, "BMP")) vb::raise(vb::errOutOfMemory);
            // The picture is the work file of the step that prints it: never waited for on the disk.
            if (int e = platform::writeWorkFile(file, bytes.constData(), static_cast<size_t>(bytes.size()))) {
                // A missing folder is told apart from a missing file only once the write failed.
                const std::string folder = std::filesystem::path(file).parent_path().string();
                // A path without a folder part skips this test and keeps the plain file error.
                if (e == ENOENT && !folder.empty() && !platform::isFolder(folder)) vb::raise(vb::errPathNotFound);
                platform::raiseFromErrno(e);
            }
            // Reached only after a successful write; after a failure the drawing remains until
            // paintBarcode() clears it at its next start.
            clearSurface();
        },
        fallo);
    m_saveError = fallo.description;
    return static_cast<int16_t>(fallo.number);
}

// Takes the steps of saveToBMPFile() up to the file, so drawing errors come back with the same
// numbers and nothing is written.
int16_t OlmBarCodeX::paintOnly() {
    platform::Failure fallo;
    m_saveError.clear();
    platform::trapQuiet(
        [&] {
            paintBarcode();
            if (m_surface.isNull()) vb::raise(vb::errInvalidCall);
            clearSurface();
        },
        fallo);
    m_saveError = fallo.description;
    return static_cast<int16_t>(fallo.number);
}

int16_t OlmBarCodeX::measureOnly(int16_t width, int16_t height) {
    platform::Failure fallo;
    m_saveError.clear();
    // Turns clearSurface() and fillRect() into no-ops while the encoder still runs, so the pen
    // moves and the fit tests of addBar() still apply.
    m_measuring = true;
    m_measureWidth = std::max<int>(width, 0);
    platform::trapQuiet(
        [&] {
            paintBarcode();
            // Checked after painting, in the order paintOnly() uses, so that both name the same
            // failure first.
            if (width <= 0 || height <= 0) vb::raise(vb::errInvalidCall);
        },
        fallo);
    // Runs after a trapped failure too; with the flag still set, later pictures would stay blank.
    m_measuring = false;
    m_saveError = fallo.description;
    return static_cast<int16_t>(fallo.number);
}

QImage OlmBarCodeX::savedPicture() const {
    const int width = m_surface.width(), height = m_surface.height();
    if (width == 0 || height == 0) return m_surface;
    QImage mono(m_surface.size(), QImage::Format_Mono);
    uchar* bits = mono.bits();
    const qsizetype stride = mono.bytesPerLine();
    // A new QImage has undefined contents, and the loop below only sets bits, so everything must
    // start at 0.
    std::fill(bits, bits + stride * height, uchar(0));
    // One pass: the first colour met is bit 0, the second bit 1 (eight pixels a byte, the first
    // the most significant bit); a third colour keeps the picture as it is.
    QRgb colours[2] = {reinterpret_cast<const QRgb*>(m_surface.constScanLine(0))[0], 0};
    int count = 1;
    const size_t lineBytes = static_cast<size_t>(width) * sizeof(QRgb);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(m_surface.constScanLine(y));
        uchar* row = bits + y * stride;
        // A line like the one above it (the bars run the picture's height) takes its bits.
        if (y > 0 && std::memcmp(line, m_surface.constScanLine(y - 1), lineBytes) == 0) {
            // The row above has already been matched against both colours, so its bits hold for
            // this one as well.
            std::memcpy(row, row - stride, static_cast<size_t>(stride));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const QRgb c = line[x];
            if (c == colours[0]) continue;
            // The first pixel that differs from the starting colour defines the second one.
            if (count == 1) colours[count++] = c;
            // A third colour, such as the shades of smoothed text, cannot be held in one bit, so
            // the 32-bit picture is returned instead.
            if (c != colours[1]) return m_surface;
            // For x = 10 this is byte 1 and mask 0x80 >> 2 = 0x20.
            row[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    // Black first where the picture is black and white, as printers take a bitonal picture.
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    // Applies to a picture that starts white and has black as its only other colour, and to one
    // that is white throughout. All bits are flipped together with the two colours, so the picture
    // looks the same.
    if (colours[0] == white && (count == 1 || colours[1] == black)) {
        for (uchar* p = bits; p != bits + stride * height; ++p) *p = uchar(~*p);
        colours[0] = black;
        colours[1] = white;
        count = 2;
    }
    // The colour table needs two entries even when one colour was found: black is paired with
    // white, any other colour with itself.
    if (count == 1) colours[1] = colours[0] == black ? white : colours[0];
    mono.setColorTable({colours[0], colours[1]});
    mono.setDotsPerMeterX(m_surface.dotsPerMeterX());
    mono.setDotsPerMeterY(m_surface.dotsPerMeterY());
    return mono;
}

// ---- sizes and primitives ----

void OlmBarCodeX::calculateSizes() {
    // Counted in code points, so a character that takes several bytes in UTF-8 counts once.
    const std::u32string data = vb::toU32(m_barcode);
    const I16 n = I16(static_cast<long long>(data.size()));
    m_state.narrowWidth = m_Xsize;
    m_state.wideWidth = (I16(m_Xsize) * m_Nsize).v();
    const I16 X = m_Xsize, N = m_Nsize, I = m_Isize;
    const I16 c = m_barcheckCharacter ? 1 : 0;
    const auto& fullAscii = OlmBarCodeTables::code39FullAsciiTable();

    // Three wide and six narrow elements per symbol, two symbols more for start and stop, and a
    // gap between symbols. With N = 2, X = 1, I = 1 and nn = 3 this is 12 * 5 + 4 = 64.
    auto code39Length = [&](I16 nn) { return (N * 3 + 6) * (nn + 2) * X + (nn + 1) * I * X; };
    switch (m_barType) {
    case Code39: m_Lsize = code39Length(n + c).v(); break;
    case Code39Ext: {
        // Counts the symbols after expansion: "Ab" is "A" and "+B", three symbols, plus one for a
        // check character. Characters above 127 are left out of the count.
        I16 nn = c;
        for (char32_t ch : data)
            if (ch <= 127) nn = nn + static_cast<long long>(fullAscii.entries[ch].size());
        m_Lsize = code39Length(nn).v();
        break;
    }
    case Interleaved25: {
        I16 nn = n + c;
        // Digits are coded in pairs, so an odd number is raised to the next even one.
        if (nn.v() % 2 != 0) nn = nn + 1;
        m_Lsize = I16::round((nn.v() / 2.0) * (2.0 * N.v() + 3) * X.v() + 7.0 * X.v()).v();
        break;
    }
    case Code11: {
        // The two conditions add one symbol between them, not one each.
        const I16 nn = (n.v() > 10 || c.v() == 1) ? n + 1 : n;
        m_Lsize = ((N * 2 + 3) * (nn + 3) * X).v();
        break;
    }
    // Reckons three wide elements for every symbol. Digits have only two, so the bars drawn can
    // end earlier than this length.
    case Codabar: m_Lsize = ((N * 3 + 4) * (n + c + 2) * X).v(); break;
    // Each digit has four wide-narrow pairs, and start and stop add N + 1 and N + 2. With N = 2, X
    // = 1 and 13 digits the length is 12 * 13 + 3 + 4 = 163.
    case MSI: m_Lsize = (((N * 4 + 4) * (n + c) + (N + 1) + (N + 2)) * X).v(); break;
    // Seven modules a digit and 11 for the guards: 11 digits and a check digit give 12 * 7 + 11 =
    // 95 at X = 1.
    case UPCA: m_Lsize = (((n + c) * 7 + 11) * X).v(); break;
    case Industrial25:
    case Matrix25: m_Lsize = ((N * 2 + 3) * (n + c) * X + X * 7).v(); break;
    case Code93:
    case Code93Ext: {
        // A shifted character is two symbols, although its Code 93 entry has three characters
        // ("_4A"), so the count uses the lengths of the Code 39 table.
        I16 nn = c;
        for (char32_t ch : data)
            if (ch <= 127) nn = nn + (fullAscii.entries[ch].size() == 1 ? 1 : 2);
        m_Lsize = (X * 9 * (nn + 2) + (nn + 1) * I * X).v();
        break;
    }
    case EAN13:
    // No check digit is added here, so it counts only if the barcode text contains it: eight
    // digits give 8 * 7 + 11 = 67.
    case EAN8: m_Lsize = ((n * 7 + 11) * X).v(); break;
    case UPCE: m_Lsize = (X * 51).v(); break;
    case Code128:
        // Set 2 spends 11 modules on each character, the other settings 5.5, as if two digits
        // shared a symbol. Twelve characters at X = 1 give 167 and 101.
        if (m_barCode128Set == 2)
            m_Lsize = (((n + c) * 11 + 35) * X).v();
        else
            m_Lsize = I16::round((5.5 * (n + c).v() + 35) * X.v()).v();
        break;
    case POSTNET: m_Lsize = (X * 10).v(); break;
    case EAN128: m_Lsize = (((n + c) * 11 + 35) * X).v(); break;
    default: break;
    }
    // A fixed height wins; zero asks for a share of the length: 95 * 0.45 = 42.75 gives 43 rows.
    // Here the length only serves the height, and the bars themselves end where the pen does.
    m_state.barPixelHeight = m_barHeight != 0 ? m_barHeight : I16::round(m_Lsize * m_Hsize).v();
}

// Draws one element and moves the pen past it; spaces are drawn too, in the background colour.
// Guard bars get extra rows through guardExtra.
void OlmBarCodeX::addBar(int16_t width, bool isBlack, int16_t top) {
    const I16 right = I16(m_state.penX) + width;
    const I16 rows = I16(m_state.barPixelHeight) + m_state.guardExtra;
    // Only a bar is refused for not fitting. A space may run over the edge, where fillRect() cuts
    // it off, so trailing white never makes a symbol fail.
    if (isBlack && width > 0 && (m_state.penX < 0 || right.v() > surfaceWidth()))
        vb::raise(vb::errInvalidCall, platform::text(platform::Txt::CodigoBarrasNoCabe));
    fillRect(m_state.penX, top, width, rows.v(), resolveColour(isBlack ? m_barForeColor : m_barBackColor));
    m_state.penX = right.v();
}

// Unlike addBar() it leaves the pen where it is, so the caller has to advance it, and it takes its
// number of rows from the caller instead of m_state.
void OlmBarCodeX::fillBar(int16_t width, int16_t top, int16_t rows) {
    const I16 right = I16(m_state.penX) + width;
    if (width > 0 && (m_state.penX < 0 || right.v() > surfaceWidth()))
        vb::raise(vb::errInvalidCall, platform::text(platform::Txt::CodigoBarrasNoCabe));
    fillRect(m_state.penX, top, width, rows, resolveColour(m_barForeColor));
}

void OlmBarCodeX::paintChar(std::string_view colours, std::string_view widths) {
    paintChar2(colours, widths, m_state.penY);
}

void OlmBarCodeX::paintChar2(std::string_view colours, std::string_view widths, int16_t top) {
    for (size_t i = 0; i < colours.size(); ++i) {
        const bool black = colours[i] == 'b';
        // The colours set the number of elements. One without a width gets '\0', which draws
        // nothing and does not move the pen.
        const char w = i < widths.size() ? widths[i] : '\0';
        switch (w) {
        case 'n':
        case '1': addBar(m_state.narrowWidth, black, top); break;
        case 'w': addBar(m_state.wideWidth, black, top); break;
        case '2':
        case '3':
        // A digit is a multiple of the narrow width: '3' with a narrow width of 2 is a bar of 6
        // pixels.
        case '4': addBar((I16(w - '0') * m_state.narrowWidth).v(), black, top); break;
        default: break;
        }
    }
}

// Lengthens the bars downwards by barextraHeight for this one call. The top is always the pen's
// row; the last argument is not used.
void OlmBarCodeX::paintGuardChar(std::string_view colours, std::string_view widths, int16_t) {
    m_state.guardExtra = m_barextraHeight;
    paintChar2(colours, widths, m_state.penY);
    m_state.guardExtra = 0;
}

// Counts from zero while vb::Mid counts from one: myMid(t, 7, 6) gives the eighth to thirteenth
// characters.
std::string OlmBarCodeX::myMid(const std::string& s, int16_t start, int16_t length) {
    if (start < 0 || length < 0) vb::raise(vb::errInvalidCall);
    return vb::Mid(s, (I16(start) + 1).v(), length);
}

// ---- human-readable text ----

std::vector<OlmBarCodeX::TextPiece> OlmBarCodeX::textLayout(int16_t th, int16_t cw) const {
    const State& st = m_state;
    const std::string& t = st.humanText;
    const int16_t len = lengthOf(t);
    auto centred = [&](int16_t a, int16_t b, const std::string& text, int16_t y) {
        // Centres text between two columns, taking every character as cw wide. From 10 to 52 with
        // six characters of 6 pixels, 6 pixels are left over and the text starts at 13.
        const I16 room = (I16(b) - a) - I16(lengthOf(text)) * cw;
        I16 offset = I16::round(room.v() / 2.0);
        // Text wider than its space starts at the left column instead of before it.
        if (offset.v() < 0) offset = 0;
        return TextPiece{text, (I16(a) + offset).v(), y};
    };
    // Four pixels below the data bars. This is the top of the text, not its baseline.
    const int16_t y = (I16(st.barPixelHeight) + m_bartopMargin + 4).v();

    // POSTNET takes its height from the tall bar setting, so the text is placed below that rather
    // than below barPixelHeight.
    if (m_barType == POSTNET)
        return {centred(m_barleftMargin, st.symbolEnd, t, (I16(m_postnetTall) + th + 1 + m_bartopMargin).v())};
    // The first digit stands to the left of the symbol and the others in two groups of six between
    // the guards. A text shorter than 13 falls through to the single centred line at the end.
    if (m_barType == EAN13 && m_barguardBars && len >= 13)
        return {TextPiece{myMid(t, 0, 1), (I16(m_barleftMargin) - cw - 2).v(), y},
                centred(st.leftDataStart, st.centreGuardStart, myMid(t, 1, 6), y),
                centred(st.centreGuardEnd, st.rightDataEnd, myMid(t, 7, 6), y)};
    if (m_barType == UPCA && m_barguardBars && len >= 12)
        return {TextPiece{myMid(t, 0, 1), (I16(m_barleftMargin) - cw).v(), y},
                centred(st.leftDataStart, st.centreGuardStart, myMid(t, 1, 5), y),
                centred(st.centreGuardEnd, st.rightDataEnd, myMid(t, 6, 5), y),
                TextPiece{myMid(t, 11, 2), (I16(st.symbolEnd) + 3).v(), y}};
    if (m_barType == EAN8 && m_barguardBars && len >= 8)
        return {centred(st.leftDataStart, st.centreGuardStart, myMid(t, 0, 4), y),
                centred(st.centreGuardEnd, st.rightDataEnd, myMid(t, 4, 4), y)};
    // The leading digit comes from the barcode as entered, while the centred part is the
    // human-readable text.
    if (m_barType == UPCE && m_barguardBars)
        return {TextPiece{myMid(m_barcode, 0, 1), (I16(m_barleftMargin) - cw - 2).v(), y},
                centred(st.leftDataStart, st.rightDataEnd, t, y)};
    // The only layout that heeds bartextOnTop; the split layouts and POSTNET keep their text below
    // the bars.
    return {centred(m_barleftMargin, st.symbolEnd, t, m_bartextOnTop ? int16_t(4) : y)};
}

std::vector<OlmBarCodeX::TextPiece> OlmBarCodeX::supplementLayout(int16_t cw) const {
    const bool upcEan = m_barType == UPCA || m_barType == EAN13 || m_barType == EAN8 || m_barType == UPCE;
    // The switches can stay on while another symbology is chosen, so the type is tested as well.
    if (!(m_sup2 || m_sup5) || !upcEan) return {};
    const State& st = m_state;
    const std::string& t = st.supplementText;
    const I16 room = (I16(st.supplementEnd) - st.supplementStart) - I16(lengthOf(t)) * cw;
    I16 offset = I16::round(room.v() / 2.0);
    if (offset.v() < 0) offset = 0;
    return {
        TextPiece{t, (I16(st.supplementStart) + offset).v(), (I16(m_bartopMargin) + m_barsuplementTopMargin - 2).v()}};
}

void OlmBarCodeX::drawText() {
    // Qt needs a QGuiApplication for fonts, so the lack of one is raised as an ordinary error
    // before any font is touched.
    if (!QGuiApplication::instance()) vb::raise(vb::errInvalidCall, "Drawing barcode text needs a QGuiApplication");
    const QFont font = m_font.toQFont();
    const QFontMetrics metrics(font, &m_surface);
    const int16_t th = I16(metrics.height()).v();
    int16_t cw = 0;
    // A failure to measure the width leaves it 0.
    platform::trapIgnore([&] { cw = I16(metrics.horizontalAdvance(QStringLiteral("X"))).v(); });
    // Falls back to the text height, since a width of 0 would make centred() start every text at
    // the middle of its space.
    if (cw == 0) cw = th;

    std::vector<TextPiece> pieces = supplementLayout(cw);
    for (TextPiece& p : textLayout(th, cw)) pieces.push_back(std::move(p));
    QPainter painter(&m_surface);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(resolveColour(m_barFontColor)));
    // The layouts give the top of the text, but QPainter places text by its baseline, hence the
    // added ascent.
    for (const TextPiece& p : pieces) painter.drawText(p.x, p.y + metrics.ascent(), QString::fromStdString(p.text));
}

}  // namespace tools
