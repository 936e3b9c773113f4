#pragma once
// The copies of a paper run drawn on several workers at once and sent in the order they were
// handed in. A job has two steps: its drawing, run on a worker thread (it draws into memory and
// touches nothing the program's thread uses), then its sending, run on the program's thread once
// its drawing and every earlier job's sending are done. The program's thread sends when it asks
// to (between returns, and before the run ends); nothing reaches a printer or the PDF folder
// from a worker.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace printmodule {

class clsTrabajosImpresion {
public:
    // The workers of a run of that many returns: one per processor the process may run on, at
    // most one per two returns, at least one.
    static int intTrabajadoresPara(int64_t p_lngDeclaraciones);

    explicit clsTrabajosImpresion(int p_intTrabajadores);
    // Waits for the drawings under way; sends nothing more.
    ~clsTrabajosImpresion();
    clsTrabajosImpresion(const clsTrabajosImpresion&) = delete;
    clsTrabajosImpresion& operator=(const clsTrabajosImpresion&) = delete;

    int intTrabajadores() const { return static_cast<int>(m_Hilos.size()); }
    // p_Enviar learns whether the job was drawn (not when the drawing was stopped first).
    void Encargar(std::function<void()> p_Dibujar, std::function<void(bool p_booDibujado)> p_Enviar);
    // Sends every job at the head whose drawing is done; with p_booTodos, every job, waiting for
    // their drawings; else it waits only while more than two jobs a worker are left to send, so
    // the workers always have the next copies at hand and the memory stays bounded.
    void Enviar(bool p_booTodos);
    // No drawing starts from now on (the run was cancelled): the jobs not drawn are still sent,
    // as not drawn.
    void Detener();

private:
    struct Trabajo {
        std::function<void()> dibujar;
        std::function<void(bool)> enviar;
        bool hecho = false, dibujado = false;
    };
    void Trabajar();

    std::mutex m_Cerrojo;
    std::condition_variable m_HayTrabajo, m_Hecho;
    std::deque<std::unique_ptr<Trabajo>> m_PorEnviar;  // in the order handed in; owned here
    std::deque<Trabajo*> m_PorDibujar;
    bool m_booFin = false, m_booDetenido = false;
    std::vector<std::thread> m_Hilos;
};

}  // namespace printmodule
