#pragma once

#include "core/FuncoesGeraisDoc.h"

#include <functional>

namespace janelas
{
struct Meios;
}

class QWidget;

// The general helpers every window calls, reached as TFuncGerais::Name. Never instantiated: class-wide routines
// in two layers, text/dates/packed texts/grids (FuncoesGeraisBase.h) and documents/check digits/files/fiscal/
// composites (FuncoesGeraisDoc.h), plus the dialogs, window opening and workstation identity below.
class TFuncGerais : public TFuncGeraisDoc
{
public:
    TFuncGerais() = delete;

    // ---- Dialogs and opening windows by class name (FuncoesGerais_Janelas.cpp)

    static bool ConfirmaNovo(const QString &Msg); // "&Sim"/"&Não", title "Confirmação"
    static void MensagemNova(const QString &Msg, const QString &Cab);
    // Shows an open window of the registered class (or of a class derived from it), or creates one: modal when
    // bExclusiva. "Classe / Form não Registrado !" for an unknown name. A new window is owned by Dono when given,
    // else by the modal window on top (the main menu while it is shown), and stays a window of its own: a window
    // opened from a modal one must take input. Prepara runs on the window, new or open, just before it is shown.
    // A new window is handed `meios`.
    static void CriaForm(const QString &FrmNome, bool bExclusiva, QWidget *Dono, const janelas::Meios &meios,
                         const std::function<void(QWidget *)> &Prepara = {});

    // ---- Workstation identity (FuncoesGerais_Estacao.cpp)

    // The first non-loopback network interface's hardware address as 12 upper-case hexadecimal digits; empty when
    // none can be read.
    static QString GetMacAddress(const QString &sysClassNet = QStringLiteral("/sys/class/net"));
    // Reachability of the database server: Retries connections to its port (a socket folder, beginning with "/",
    // is tried through its PostgreSQL socket file), each with a short time-out. False at the first failure; true
    // when every try connected, and with Retries 0. BufferSize is kept for the callers and not used.
    static bool Ping(const QString &Address, quint16 Retries, quint16 BufferSize, quint16 Port = 5432,
                     int TimeoutMs = 1000);
};
