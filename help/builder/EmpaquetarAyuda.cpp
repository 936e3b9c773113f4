// Packs the help pages into the help package: zepra_empaquetar_ayuda <pages folder> <package>.
// The pages are laid out as the help folder beside a scratch package and packed by the tools
// component's own package writer, so the package has the one format the start-up installs.
// The package is written whole: a failed run leaves the old one, and exits with 1.
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/TempFile.h"
#include "tools/clsInstalacionKPQ.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zepra_empaquetar_ayuda <pages folder> <package>\n";
        return 2;
    }
    const fs::path origen = argv[1], paquete = argv[2];
    // The writer asks before it builds; nobody is here to answer, so the answer is Yes.
    auto grabadora = std::make_shared<platform::RecordingMessageBox>();
    grabadora->script = {platform::Answer::Yes, platform::Answer::Yes};
    platform::setMessageBoxService(grabadora);

    int resultado = 1;
    std::error_code ec;
    const fs::path raiz = platform::makeTempFolder(fs::temp_directory_path().string(), "zepra-ayuda-");
    std::string descripcion;
    if (!platform::trapQuiet(
            [&] {
                const fs::path carpeta = raiz / paquete.filename().replace_extension("");
                fs::create_directories(carpeta);
                for (const auto& entrada : fs::directory_iterator(origen))
                    if (entrada.is_regular_file()) fs::copy_file(entrada.path(), carpeta / entrada.path().filename());
                // The writer runs only where its developer marker exists: this run is one.
                const fs::path marca = raiz / "marca";
                fs::create_directories(marca);
                platform::writeFileBytes((marca / "marca.ini").string(), "");
                tools::clsInstalacionKPQ escritor(
                    {marca.string(), (marca / "marca.ini").string(), (raiz / "trabajo").string()});
                const fs::path temporal = raiz / paquete.filename();
                std::string bytes;
                if (escritor.booGenerarPaquete_KPQ(temporal.string()) &&
                    platform::readFileBytes(temporal.string(), bytes) &&
                    platform::writeFileBytes(paquete.string(), bytes))
                    resultado = 0;
            },
            descripcion))
        std::cerr << descripcion << '\n';
    for (const platform::Box& caja : grabadora->boxes)
        if (caja.buttons == platform::Buttons::OK) std::cerr << caja.text << '\n';
    fs::remove_all(raiz, ec);
    if (resultado != 0) std::cerr << "zepra_empaquetar_ayuda: the help package could not be written\n";
    return resultado;
}
