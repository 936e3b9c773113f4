// The program's window services as one call installs them: a printer is always offered, so that
// listings and attached documents print on a machine without one.
#include <algorithm>

#include <gtest/gtest.h>

#include "main/servicios/ui/ServiciosQt.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/ui/QtApp.h"

namespace {

TEST(ServiciosQt, ThePdfPrinterIsAmongThePrinters) {
    platform::ui::ensureApplication();
    auto cajas = platform::messageBoxService();
    auto impresora = platform::linePrinter();
    programa::ui::InstalarServiciosQt();
    const auto lista = platform::linePrinter()->printers();
    EXPECT_NE(std::find(lista.begin(), lista.end(), platform::kPdfPrinterName), lista.end())
        << ::testing::PrintToString(lista);
    EXPECT_FALSE(platform::linePrinter()->defaultPrinter().empty());
    platform::setLinePrinter(impresora);
    platform::setMessageBoxService(cajas);
}

}  // namespace
