// The barcode control: properties and their persistence, sizes, drawing primitives, the bitmap
// export and the placing of the human-readable text.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BarTestSupport.h"
#include "runtime/Error.h"
#include "runtime/Regional.h"
#include "runtime/tests/ErrorOf.h"
#include "tools/OlmBarCodeX.h"

using tools::BarFont;
using tools::OlmBarCodeX;
using tools::PropertyBag;
using tools::PropertyType;

namespace {

using vb::testing::errorOf;

// A container that records what the control asks of it.
class RecordingHost : public OlmBarCodeX::Host {
public:
    // The mode is fixed when the host is made: false plays a form being designed, true a running
    // program. A test that needs both uses two hosts.
    explicit RecordingHost(bool userMode) : m_userMode(userMode) {}
    bool userMode() const override { return m_userMode; }
    void refresh() override { ++refreshes; }
    void propertyChanged(const std::string& name) override { notices.push_back(name); }
    // The counters are public so that a test can set them back between steps.
    int refreshes = 0;
    std::vector<std::string> notices;

private:
    bool m_userMode;
};

// Makes a control whose pixels and positions can be predicted: black on white, 600 by 80, bars 30
// high and no text, whose smoothing would add further colours. The margins keep their default of
// 10, which the expected positions below build on.
OlmBarCodeX plainControl(int32_t type, const std::string& data) {
    OlmBarCodeX bc;
    bc.barBackColor(0x00FFFFFF);
    bc.barForeColor(0);
    bc.setSize(600, 80);
    bc.bardrawText(false);
    bc.barHeight(30);
    bc.barType(type);
    bc.barcode(data);
    return bc;
}

}  // namespace

TEST(BarProperties, NewControlSavedAtOnceWritesAll29Entries) {
    // The supplement switches are saved as words of the regional settings, so the test fixes the
    // default ones, where false is "Falso".
    vb::ScopedRegional spanish{vb::RegionalSettings{}};
    OlmBarCodeX bc;
    PropertyBag bag;
    bc.WriteProperties(bag);
    using T = PropertyType;
    // The list is compared by position, so the order of writing is checked along with names, types
    // and values.
    const std::vector<PropertyBag::Entry> expected = {
        {"barCode", "123456789012", T::Text},
        {"barHeight", 0, T::Integer},
        {"barleftMargin", 10, T::Integer},
        {"bartopMargin", 10, T::Integer},
        {"barbackColor", static_cast<int32_t>(OlmBarCodeX::kButtonFace), T::Colour},
        {"barForeColor", static_cast<int32_t>(OlmBarCodeX::kButtonText), T::Colour},
        {"barFontColor", 0, T::Colour},
        {"barFont", vb::Variant(), T::Font},
        {"barguardBars", true, T::Boolean},
        {"barCODABARStopChar", "B", T::Text},
        {"barCODABARStartChar", "A", T::Text},
        {"barcheckCharacter", true, T::Boolean},
        {"barsupHeight", 1, T::Integer},
        {"barCode128Set", 1, T::Long},
        {"bardrawText", true, T::Boolean},
        {"barsuplementTopMargin", 0, T::Integer},
        {"barextraHeight", 10, T::Integer},
        {"Xsize", 1, T::Integer},
        {"Hsize", 0.45, T::Double},
        {"Isize", 1, T::Integer},
        {"Nsize", 2, T::Integer},
        {"barsupSeparation", 10, T::Integer},
        {"bartextOnTop", false, T::Boolean},
        {"barType", 0, T::Long},
        {"barUPCEANSupplement2", "Falso", T::Text},
        {"barUPCEANSupplement5", "Falso", T::Text},
        {"barUPCESytem", 1, T::Long},
        {"barpostnetHeightShortBar", 10, T::Integer},
        {"barpostnetHeightTallBar", 20, T::Integer},
    };
    // Asserted first because the loop indexes the bag by the positions of the expected list.
    ASSERT_EQ(bag.entries().size(), 29u);
    for (size_t i = 0; i < expected.size(); ++i) {
        const PropertyBag::Entry& e = bag.entries()[i];
        EXPECT_EQ(e.name, expected[i].name);
        EXPECT_EQ(e.type, expected[i].type) << e.name;
        // A font is held as an object in the variant, so its content is compared; the empty value
        // in the expected list just fills the place.
        if (e.type == T::Font)
            EXPECT_EQ(*e.value.as<BarFont>(), BarFont{});
        else
            EXPECT_EQ(e.value, expected[i].value) << e.name;
    }
}

// The switches are texts, not booleans: the same state is written with whatever words the regional
// settings give for true and false.
TEST(BarProperties, SupplementSwitchesAreTextsOfTheRegionalLanguage) {
    vb::RegionalSettings english;
    english.trueWord = "True";
    english.falseWord = "False";
    vb::ScopedRegional scope(english);
    OlmBarCodeX bc;
    bc.barUPCEANSupplement5("True");
    PropertyBag bag;
    bc.WriteProperties(bag);
    EXPECT_EQ(bag.ReadProperty("barUPCEANSupplement2"), vb::Variant("False"));
    EXPECT_EQ(bag.ReadProperty("barUPCEANSupplement5"), vb::Variant("True"));

    // A text that names no truth value is a type mismatch and changes nothing.
    EXPECT_EQ(errorOf([&] { bc.barUPCEANSupplement5("maybe"); }), vb::errTypeMismatch);
    // The earlier "True" is still in force, so the conversion is done before anything is stored.
    EXPECT_TRUE(bc.supplement5());

    // The stored word of the hidden barcode window reads as false in any language, also when
    // read back from a store.
    bc.barUPCEANSupplement5("Falso");
    EXPECT_FALSE(bc.supplement5());
    // Switched on first, so that the false found after the reading can come only from the stored
    // word. The lower-case name in the bag shows that names are matched without regard to case.
    bc.barUPCEANSupplement2("True");
    PropertyBag stored;
    stored.WriteProperty("barupceansupplement2", "Falso", PropertyType::Text);
    bc.ReadProperties(stored);
    EXPECT_FALSE(bc.supplement2());
}

TEST(BarProperties, ReadingBack) {
    // Missing entries: the reading defaults for the data, height and margins, the current value else.
    OlmBarCodeX fresh;
    // Set to something other than its default of 1, to tell a value that was kept from one that
    // was reset. The barcode does change, and to a text different from the one a new control
    // starts with.
    fresh.Xsize(3);
    fresh.ReadProperties(PropertyBag());
    EXPECT_EQ(fresh.barcode(), "012345678912");
    EXPECT_EQ(fresh.Xsize(), 3);

    // Every written value comes back, the font included.
    OlmBarCodeX a;
    // The values differ from the defaults; otherwise an entry lost in writing or reading would go
    // unnoticed.
    a.barcode("ABC");
    a.barHeight(33);
    a.barForeColor(0x80000008);
    a.barFont(BarFont{"Liberation Mono", 12, 700, 0});
    a.Hsize(0.6);
    a.barType(OlmBarCodeX::MSI);
    a.barUPCEANSupplement2("Verdadero");
    a.barUPCESytem(0);
    a.barCODABARStartChar("C");
    PropertyBag bag;
    a.WriteProperties(bag);
    OlmBarCodeX b;
    b.ReadProperties(bag);
    // The copy is written to a second bag and the two bags are compared entry by entry, which
    // covers all properties without naming them. It relies on both being written in the same
    // order.
    PropertyBag again;
    b.WriteProperties(again);
    for (size_t i = 0; i < bag.entries().size(); ++i) {
        // The font is left out here because it is an object; its content is compared after the
        // loop.
        if (bag.entries()[i].name == "barFont") continue;
        EXPECT_EQ(again.entries()[i].value, bag.entries()[i].value) << bag.entries()[i].name;
    }
    EXPECT_EQ(b.barFont(), (BarFont{"Liberation Mono", 12, 700, 0}));

    // A value that cannot be converted is skipped and reading goes on.
    PropertyBag odd;
    // The unusable text comes first and the good entries after it, so Nsize becoming 3 proves that
    // the reading went on. Xsize keeps its 1, and a plain text in place of a font leaves the
    // assigned font alone.
    odd.WriteProperty("xsize", "abc", PropertyType::Integer);
    odd.WriteProperty("NSIZE", 3, PropertyType::Integer);
    odd.WriteProperty("barupceansupplement2", "Falso", PropertyType::Text);
    odd.WriteProperty("BARFONT", "Arial", PropertyType::Font);
    OlmBarCodeX c;
    c.barUPCEANSupplement2("Verdadero");
    c.barFont(BarFont{"Liberation Serif", 10, 400, 0});
    c.ReadProperties(odd);
    EXPECT_EQ(c.barFont(), (BarFont{"Liberation Serif", 10, 400, 0}));
    EXPECT_EQ(c.Xsize(), 1);
    EXPECT_EQ(c.Nsize(), 3);
    EXPECT_FALSE(c.supplement2());
}

TEST(BarProperties, HiddenFormBagHoldsItsStoredValues) {
    const PropertyBag bag = OlmBarCodeX::barcodeFormBag();
    // Two entries stand before "barcode", the first being _extentx; reading the bag into a control
    // below must not stumble over them.
    ASSERT_EQ(bag.entries().size(), 31u);
    EXPECT_EQ(bag.entries()[0].name, "_extentx");
    EXPECT_EQ(bag.entries()[2].name, "barcode");
    // System colours have the top bit set and do not fit a positive 32-bit integer. The bag holds
    // them as signed values with the same bits, so the expected value needs the cast.
    EXPECT_EQ(bag.ReadProperty("barforecolor"), vb::Variant(static_cast<int32_t>(0x80000012)));
    EXPECT_EQ(bag.ReadProperty("barUPCEANSupplement2"), vb::Variant("Falso"));
    OlmBarCodeX bc;
    bc.ReadProperties(bag);
    EXPECT_EQ(bc.barType(), OlmBarCodeX::EAN128);
    EXPECT_EQ(bc.barHeight(), 35);
    EXPECT_EQ(bc.bartopMargin(), 2);
    EXPECT_EQ(bc.Xsize(), 2);
    EXPECT_EQ(bc.barCode128Set(), 2);
    EXPECT_EQ(bc.barsupSeparation(), 5);
    EXPECT_EQ(bc.barBackColor(), 0x00FFFFFFu);
    EXPECT_FALSE(bc.bardrawText());
    EXPECT_FALSE(bc.supplement2());
}

TEST(BarProperties, AFailingStoreStopsTheSave) {
    class FailingBag : public PropertyBag {
    public:
        void WriteProperty(const std::string& name, const vb::Variant& value, PropertyType type) override {
            // The fifth write is the one that fails. The error must come out of WriteProperties
            // unchanged, and the four entries already written stay in the bag: the save is not
            // undone.
            if (entries().size() == 4) vb::raise(vb::errPermissionDenied);
            PropertyBag::WriteProperty(name, value, type);
        }
    } bag;
    OlmBarCodeX bc;
    EXPECT_EQ(errorOf([&] { bc.WriteProperties(bag); }), vb::errPermissionDenied);
    EXPECT_EQ(bag.entries().size(), 4u);
}

TEST(BarProperties, AssignmentsNotifyTheHost) {
    RecordingHost designer(false);
    OlmBarCodeX bc;
    // The control is given the address of the host, which is declared before it and so outlives
    // it.
    bc.host(&designer);
    bc.barType(OlmBarCodeX::EAN13);
    // In design mode one assignment causes one repaint and one notice carrying the name of the
    // property.
    EXPECT_EQ(designer.refreshes, 1);
    EXPECT_EQ(designer.notices, std::vector<std::string>{"barType"});

    bc.bardrawText(false);  // repaints, no notice
    EXPECT_EQ(designer.refreshes, 2);
    EXPECT_EQ(designer.notices.size(), 1u);

    // With standAlone on, the assignments that follow neither repaint nor notify, and switching it
    // on is silent too: both counts stay where they were.
    bc.standAlone(true);
    bc.barType(OlmBarCodeX::EAN8);
    bc.bardrawText(true);
    EXPECT_EQ(designer.refreshes, 2);
    EXPECT_EQ(designer.notices.size(), 1u);
    bc.Lsize(5);  // repaints whatever standAlone says
    EXPECT_EQ(designer.refreshes, 3);

    // At run time and while loading: notices only, never a repaint.
    RecordingHost running(true);
    OlmBarCodeX rt;
    rt.host(&running);
    // This assignment comes before the loading so that the first notice has a known name.
    rt.barBackColor(0);
    rt.ReadProperties(OlmBarCodeX::barcodeFormBag());
    OlmBarCodeX loading;
    loading.host(&designer);
    // The designer host was used above and its count stands at 3; it starts again from zero so
    // that a repaint caused by loading would show.
    designer.refreshes = 0;
    loading.ReadProperties(OlmBarCodeX::barcodeFormBag());
    EXPECT_EQ(running.refreshes, 0);
    EXPECT_EQ(designer.refreshes, 0);
    EXPECT_EQ(running.notices.front(), "barBackColor");
    // Loading goes through the assignments that notify, so the host hears of more than twenty
    // properties although nothing is repainted.
    EXPECT_GT(running.notices.size(), 20u);
}

TEST(BarProperties, BackColourIsTheClearingColour) {
    OlmBarCodeX bc;
    bc.setSize(20, 10);
    // The picture is filled as soon as it has a size, before any painting, and the system colour
    // has already been turned into a real one.
    EXPECT_EQ(bc.picture().pixel(0, 0), qRgb(0xF0, 0xF0, 0xF0));  // the button face
    bc.barBackColor(0x000000FF);                                  // red, lowest byte
    // Type 99 is no symbology and the text is off, so painting does nothing visible beyond
    // clearing, and the corner pixel shows the pure back colour.
    bc.barType(99);
    bc.bardrawText(false);
    bc.paintBarcode();
    EXPECT_EQ(bc.picture().pixel(0, 0), qRgb(255, 0, 0));
}

// Lsize is an estimate made from the data before painting. For "ABC" in Code 39, three letters, a
// check character and two asterisks are 6 characters of 13 modules, less the last gap: 6 x 13 - 1
// = 77. In the extended form "a" counts as two characters, so 5 x 13 - 1 = 64.
TEST(BarSizes, LengthEstimateAndBarHeight) {
    struct Case {
        int32_t type;
        std::string data;
        bool check;
        int16_t xsize;
        int32_t set;
        int16_t lsize;
    };
    // The EAN-128 row counts every digit as a symbol of its own, not in pairs: start, FNC1, 20
    // digits and check are 23 x 11 = 253 modules, 266 with the stop, and 532 pixels at Xsize 2.
    // The last two rows differ in the code set alone.
    const std::vector<Case> cases = {
        {OlmBarCodeX::Code39, "ABC", true, 1, 1, 77},
        {OlmBarCodeX::Code39Ext, "a", true, 1, 1, 64},
        {OlmBarCodeX::Interleaved25, "12345", false, 1, 1, 28},
        {OlmBarCodeX::Interleaved25, "123456", true, 1, 1, 35},
        {OlmBarCodeX::EAN128, "12345678901234567890", true, 2, 1, 532},
        {OlmBarCodeX::Code128, "ABC", true, 1, 1, 57},
        {OlmBarCodeX::Code128, "ABC", true, 1, 2, 79},
    };
    for (const Case& c : cases) {
        OlmBarCodeX bc;
        bc.barType(c.type);
        bc.barcode(c.data);
        bc.barcheckCharacter(c.check);
        bc.Xsize(c.xsize);
        bc.barCode128Set(c.set);
        bc.calculateSizes();
        EXPECT_EQ(bc.Lsize(), c.lsize) << c.data;
    }
    OlmBarCodeX bc;
    bc.barcode("ABC");
    bc.calculateSizes();
    EXPECT_EQ(bc.state().barPixelHeight, 35);  // 77 x 0.45 = 34.65
    // A height of 0, the default, is worked out as Lsize times Hsize; a height given by the caller
    // is used as it is, even when Xsize makes the symbol longer.
    bc.barHeight(35);
    bc.Xsize(3);
    bc.calculateSizes();
    EXPECT_EQ(bc.state().barPixelHeight, 35);

    // Type 20 is no symbology, so there is nothing to estimate and the assigned length must
    // survive the call.
    bc.barType(20);
    bc.Lsize(123);
    bc.calculateSizes();
    EXPECT_EQ(bc.Lsize(), 123);

    bc.barType(OlmBarCodeX::Code39);
    // Sizes are 16-bit: 77 modules of 20000 pixels are far above 32767, and the calculation raises
    // an overflow instead of wrapping round.
    bc.Xsize(20000);
    EXPECT_EQ(errorOf([&] { bc.calculateSizes(); }), vb::errOverflow);
}

TEST(BarPrimitives, PaintChar2) {
    OlmBarCodeX bc = plainControl(99, "");
    // The state is a reference into the control. Writing the widths directly skips calculateSizes,
    // so the test decides how many pixels a narrow and a wide element take.
    OlmBarCodeX::State& st = bc.state();
    st.narrowWidth = 2;
    st.wideWidth = 4;
    st.barPixelHeight = 5;
    // Reads the top row of the picture from one column to another, both included, as a string of b
    // for black and w for anything else.
    auto colours = [&](int from, int to) {
        std::string s;
        for (int x = from; x <= to; ++x) s += bc.picture().pixel(x, 0) == qRgb(0, 0, 0) ? 'b' : 'w';
        return s;
    };
    bc.barleftMargin(0);
    st.penX = 10;
    // The first text gives the colours and the second the widths, position by position: three
    // narrow elements of 2 pixels fill columns 10 to 15.
    bc.paintChar2("bwb", "nnn", 0);
    EXPECT_EQ(colours(10, 15), "bbwwbb");
    st.penX = 10;
    // Digits are multiples of the narrow width: 3, 2, 1 and 1 make 7 modules, 14 pixels, and move
    // the pen from 10 to 24.
    bc.paintChar2("wbwb", "3211", 0);  // the digit 0 of the odd set
    EXPECT_EQ(colours(10, 23), "wwwwwwbbbbwwbb");
    EXPECT_EQ(st.penX, 24);

    // A width the alphabet lacks, or none, paints nothing and leaves the pen.
    bc.paintChar2("bbb", "x", 0);
    EXPECT_EQ(st.penX, 24);
    // Two colours but one width: the first bar takes 4 pixels and the second has no width, so the
    // pen goes from 24 to 28 and no further.
    bc.paintChar2("bb", "w", 0);
    EXPECT_EQ(st.penX, 28);

    // Guard patterns reach barextraHeight rows further down.
    st.penX = 40;
    bc.barextraHeight(3);
    bc.paintGuardChar("b", "n", 0);
    // Height 5 plus 3 extra makes 8 rows, so row 7 is the last black one and row 8 is white.
    EXPECT_EQ(bc.picture().pixel(40, st.penY + 7), qRgb(0, 0, 0));
    EXPECT_EQ(bc.picture().pixel(40, st.penY + 8), qRgb(255, 255, 255));
    // The extra height is put back to 0 after the guard; otherwise the bars painted next would be
    // longer as well.
    EXPECT_EQ(st.guardExtra, 0);
}

// Positions count from 0, unlike Mid, which counts from 1. The start is moved up by one as a
// 16-bit number: -1 becomes 0, which Mid refuses, and 32767 overflows. A start at the end of the
// text or a length beyond it is no error.
TEST(BarPrimitives, MyMid) {
    EXPECT_EQ(OlmBarCodeX::myMid("abcde", 1, 3), "bcd");
    EXPECT_EQ(OlmBarCodeX::myMid("abcde", 3, 9), "de");
    EXPECT_EQ(OlmBarCodeX::myMid("abcde", 5, 1), "");
    EXPECT_EQ(errorOf([] { OlmBarCodeX::myMid("abcde", -1, 1); }), vb::errInvalidCall);
    EXPECT_EQ(errorOf([] { OlmBarCodeX::myMid("abcde", 32767, 1); }), vb::errOverflow);
}

TEST(BarExport, SavesThePictureAsABitmapFile) {
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    OlmBarCodeX bc = plainControl(OlmBarCodeX::EAN128, "1234");
    bc.setSize(300, 47);
    bc.paintBarcode();
    // The copy has to be taken before saving, because a successful save clears the control's
    // picture.
    const QImage painted = bc.picture();

    ASSERT_EQ(bc.saveToBMP(base + "/a"), 0);
    QImage saved(QString::fromStdString(base + "/a.bmp"), "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(300, 47));
    // The file may hold fewer bits a pixel than the picture in memory, so both are brought to the
    // same format before comparing.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), painted);
    EXPECT_EQ(bc.picture().pixel(20, 20), qRgb(255, 255, 255));  // cleared after the save

    // The extension is added whatever the name ends in, which is why "b.bmp" becomes "b.bmp.bmp".
    ASSERT_EQ(bc.saveToBMP(base + "/b.bmp"), 0);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(base + "/b.bmp.bmp")));
    ASSERT_EQ(bc.saveToBMP(base + "/a"), 0);  // replaces the file

    // Failures to save come back as an error number and are not raised, so callers have to look at
    // the result.
    EXPECT_EQ(bc.saveToBMP(base + "/missing/c"), vb::errPathNotFound);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(base + "/missing/c.bmp")));
}

// A picture of two colours is saved with one bit a pixel in exactly those colours (a small file
// for each barcode a return prints); one of more colours keeps its full colours.
TEST(BarExport, TwoColourPicturesTakeOneBitAPixel) {
    QTemporaryDir dir;
    // Smoothed letters have shades between the two colours, so the row with text needs the full 24
    // bits even though just two colours were assigned.
    struct Caso {
        const char* nombre;
        uint32_t fore, back;
        bool text;
        int bits;
    } casos[] = {
        {"black on white", 0x000000, 0xFFFFFF, false, 1},
        {"white on black", 0xFFFFFF, 0x000000, false, 1},
        {"blue on yellow", 0xFF0000, 0x00FFFF, false, 1},
        {"with its smoothed text", 0x000000, 0xFFFFFF, true, 24},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        OlmBarCodeX bc = plainControl(OlmBarCodeX::EAN128, "900177502401303123456782");
        bc.barForeColor(c.fore);
        bc.barFontColor(c.fore);
        bc.barBackColor(c.back);
        bc.bardrawText(c.text);
        bc.setSize(500, 47);
        bc.paintBarcode();
        const QImage painted = bc.picture();
        // Unlike saveToBMP, saveToBMPFile takes the complete file name and adds nothing to it.
        const std::string file = dir.path().toStdString() + "/p.BMP";
        ASSERT_EQ(bc.saveToBMPFile(file), 0);
        QFile f(QString::fromStdString(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray header = f.read(30);
        ASSERT_EQ(header.size(), 30);
        // The number of bits is a 16-bit value, low byte first, 14 bytes into the information
        // header, which itself follows a file header of 14 bytes.
        EXPECT_EQ(header[28] | header[29] << 8, c.bits);  // bits a pixel in the information header
        const QImage saved(QString::fromStdString(file), "BMP");
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), painted);
        // At one bit a pixel a row of 500 takes 63 bytes, padded to 64, so 47 rows are 3008 bytes
        // plus the headers. The limit is 62 x 47 + 200 = 3114; with 24 bits the rows alone would
        // need 70500.
        if (c.bits == 1) { EXPECT_LT(f.size(), 500 / 8 * 47 + 200); }
    }
}

TEST(BarExport, ASymbolWiderThanThePictureFails) {
    // Never a silently cut barcode: the painting fails and no file is written.
    QTemporaryDir dir;
    const std::string name = dir.path().toStdString() + "/wide";
    // Start, FNC1, Code B, 20 letters, check and stop: 277 modules of 2 pixels after the margin.
    OlmBarCodeX bc = plainControl(OlmBarCodeX::EAN128, "ABCDEFGHIJKLMNOPQRST");
    bc.Xsize(2);
    // The symbol needs 10 + 277 x 2 = 564 pixels, so 563 is one too few and 564 is the narrowest
    // picture that will do.
    bc.setSize(563, 47);
    EXPECT_EQ(bc.saveToBMP(name), vb::errInvalidCall);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(name + ".bmp")));
    // Painting alone fails alike and, when it fits, keeps nothing.
    EXPECT_EQ(bc.paintOnly(), vb::errInvalidCall);
    // The message of the last failure is kept for the caller, and the next success clears it.
    EXPECT_FALSE(bc.saveError().empty());
    bc.setSize(564, 47);
    EXPECT_EQ(bc.paintOnly(), 0);
    EXPECT_TRUE(bc.saveError().empty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(bc.saveToBMP(name), 0);

    OlmBarCodeX postnet = plainControl(OlmBarCodeX::POSTNET, "12345");
    postnet.setSize(50, 47);
    // paintBarcode raises the error itself, whereas paintOnly and saveToBMP turn it into a result.
    EXPECT_EQ(errorOf([&] { postnet.paintBarcode(); }), vb::errInvalidCall);
}

// Working out whether a symbol fits from its bars' widths answers as painting it does, at every
// width about the symbol's own, for every symbology (with a value it refuses among them).
TEST(BarExport, MeasuringAnswersAsPainting) {
    const std::pair<int32_t, const char*> casos[] = {
        {OlmBarCodeX::Code39, "ABC-12"},    {OlmBarCodeX::Code39Ext, "abc"},      {OlmBarCodeX::Interleaved25, "12345"},
        {OlmBarCodeX::Code11, "123-45"},    {OlmBarCodeX::Codabar, "1234"},       {OlmBarCodeX::MSI, "1234"},
        {OlmBarCodeX::UPCA, "01234567890"}, {OlmBarCodeX::Industrial25, "123"},   {OlmBarCodeX::Matrix25, "123"},
        {OlmBarCodeX::Code93, "AB12"},      {OlmBarCodeX::EAN13, "590123412345"}, {OlmBarCodeX::EAN8, "9638507"},
        {OlmBarCodeX::UPCE, "0123456"},     {OlmBarCodeX::Code128, "Ab12"},       {OlmBarCodeX::Code93Ext, "ab"},
        {OlmBarCodeX::POSTNET, "12345"},    {OlmBarCodeX::EAN128, "9001675024"},  {OlmBarCodeX::EAN13, "12AB"}};
    for (const auto& [tipo, valor] : casos) {
        OlmBarCodeX pintado = plainControl(tipo, valor);
        pintado.Xsize(2);
        // A first painting at the full 600 pixels leaves the pen just past the last bar; that
        // position is the narrowest width the symbol fits in.
        pintado.paintOnly();
        const int ancho = pintado.state().penX;
        // The answer is expected to change between one pixel short and the exact width, so both
        // sides of that edge are tried, together with no width at all and ample room.
        for (int w : {0, ancho / 2, ancho - 1, ancho, ancho + 1, 600}) {
            SCOPED_TRACE(std::to_string(tipo) + " " + valor + " at " + std::to_string(w));
            // The measuring control is new for each width, so nothing left from an earlier
            // painting or measurement can help it to the right answer.
            OlmBarCodeX medido = plainControl(tipo, valor);
            medido.Xsize(2);
            pintado.setSize(static_cast<int16_t>(w), 47);
            const int16_t pinta = pintado.paintOnly();
            // Both the error number and its message have to agree, so a caller can measure first
            // and report the same failure that painting would.
            EXPECT_EQ(medido.measureOnly(static_cast<int16_t>(w), 47), pinta);
            EXPECT_EQ(medido.saveError(), pintado.saveError());
        }
        // A picture without height is refused even where the width is ample.
        EXPECT_EQ(plainControl(tipo, valor).measureOnly(600, 0), vb::errInvalidCall);
    }
}

TEST(BarText, Layouts) {
    using P = OlmBarCodeX::TextPiece;
    // Text height and character width are passed in, so the positions do not depend on the fonts
    // installed. The y is the bar height 30 plus the top margin 10 plus a gap of 4.
    const int16_t th = 13, cw = 7, y = 30 + 10 + 4;

    // EAN-13, module 2: left half from 16 to 100, right half from 110 to 194, end 200.
    OlmBarCodeX ean = plainControl(OlmBarCodeX::EAN13, "5901234123457");
    ean.Xsize(2);
    ean.paintBarcode();
    // Six digits are 42 pixels and each half is 84, so the text starts 21 pixels in: 16 + 21 = 37
    // and 110 + 21 = 131. The first digit stands to the left of the symbol.
    EXPECT_EQ(ean.textLayout(th, cw), (std::vector<P>{{"5", 10 - 7 - 2, y}, {"901234", 37, y}, {"123457", 131, y}}));
    ean.barguardBars(false);
    // Without guard bars the number is one piece centred under the whole symbol: (190 - 13 x 7) /
    // 2 = 49.5, rounded to 50.
    EXPECT_EQ(ean.textLayout(th, cw), (std::vector<P>{{"5901234123457", 10 + 50, y}}));

    OlmBarCodeX twelve = plainControl(OlmBarCodeX::EAN13, "590123412345");
    // With the check character off, no thirteenth digit is added, and the text starts at the left
    // margin.
    twelve.barcheckCharacter(false);
    twelve.paintBarcode();
    EXPECT_EQ(twelve.textLayout(th, cw), (std::vector<P>{{"590123412345", 10, y}}));

    // UPC-A: the check digit 3 pixels right of the right guard.
    OlmBarCodeX upca = plainControl(OlmBarCodeX::UPCA, "03600029145");
    upca.paintBarcode();
    EXPECT_EQ(upca.textLayout(th, cw).back(), (P{"2", static_cast<int16_t>(upca.state().symbolEnd + 3), y}));
    // The first digit ends where the symbol begins: margin 10 less one character of 7 gives 3.
    EXPECT_EQ(upca.textLayout(th, cw).front(), (P{"0", 3, y}));

    // No symbology: the data from the margin.
    OlmBarCodeX none = plainControl(20, "DATA");
    none.paintBarcode();
    EXPECT_EQ(none.textLayout(th, cw), (std::vector<P>{{"DATA", 10, 44}}));
    // The layout is worked out on request from the current properties, so moving the text to the
    // top needs no new painting; just the y changes.
    none.bartextOnTop(true);
    EXPECT_EQ(none.textLayout(th, cw), (std::vector<P>{{"DATA", 10, 4}}));

    // POSTNET: below the tall bars.
    OlmBarCodeX postnet = plainControl(OlmBarCodeX::POSTNET, "12345");
    postnet.paintBarcode();
    EXPECT_EQ(postnet.textLayout(th, cw).front().y, 44);

    // Centring rounds halves to the even pixel: Code 128 "A" is 46 modules, 46 - 9 = 37.
    OlmBarCodeX code128 = plainControl(OlmBarCodeX::Code128, "A");
    code128.paintBarcode();
    // Half of 37 is 18.5, which becomes 18; rounding halves up would place the text one pixel
    // further right.
    EXPECT_EQ(code128.textLayout(th, 9).front().x, 10 + 18);
}

TEST(BarText, SupplementTextAndDrawing) {
    OlmBarCodeX bc = plainControl(OlmBarCodeX::EAN13, "5901234123457");
    bc.barUPCEANSupplement2("Verdadero");
    bc.barsupplement("12");
    bc.barsupHeight(0);
    bc.paintBarcode();
    // A two-digit supplement is 20 modules wide, and its text is laid out apart from that of the
    // main symbol.
    const auto sup = bc.supplementLayout(7);
    ASSERT_EQ(sup.size(), 1u);
    EXPECT_EQ(sup[0].text, "12");
    EXPECT_EQ(sup[0].x, bc.state().supplementStart + 3);  // (20 - 14) / 2
    EXPECT_EQ(sup[0].y, 10 + 30 - 2);

    // The text is drawn in its colour below the bars.
    bc.bardrawText(true);
    bc.barFontColor(0x000000FF);
    // The colour and the text switch take effect in the picture only when it is painted again.
    bc.paintBarcode();
    bool red = false;
    // The scan starts below the bars, at the text's y of 44. Smoothing blends the edges of the
    // letters, so one pixel of pure red is enough; the bars are black and cannot supply it.
    for (int y = 44; y < 80; ++y)
        for (int x = 0; x < bc.width(); ++x) red = red || bc.picture().pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red);
}
