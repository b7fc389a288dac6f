#pragma once

#include "sped/epc/DOVaEPCBloco_0_Class.h"
#include "sped/epc/DOVaEPCBloco_1_Class.h"
#include "sped/epc/DOVaEPCBloco_A_Class.h"
#include "sped/epc/DOVaEPCBloco_C_Class.h"
#include "sped/epc/DOVaEPCBloco_D_Class.h"
#include "sped/epc/DOVaEPCBloco_F_Class.h"
#include "sped/epc/DOVaEPCBloco_I_Class.h"
#include "sped/epc/DOVaEPCBloco_M_Class.h"
#include "sped/epc/DOVaEPCBloco_P_Class.h"
#include "sped/txt/DOVaSpedArquivo.h"
#include "sped/txt/LinhasAdiantadas.h"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QTemporaryFile;

namespace epc
{
// The EFD-Contribuições file: its ten blocks, the period checks, the writing in the layout's block order with the
// block 9 summary.
class TDOVaSPEDPisCofins : public TDOVaSPEDArquivo
{
public:
    TDOVaSPEDPisCofins();
    ~TDOVaSPEDPisCofins() override;

    TBloco_0 &Bloco_0() { return *m_bloco0; }
    TBloco_A &Bloco_A() { return *m_blocoA; }
    TBloco_C &Bloco_C() { return *m_blocoC; }
    TBloco_D &Bloco_D() { return *m_blocoD; }
    TBloco_F &Bloco_F() { return *m_blocoF; }
    TBloco_I &Bloco_I() { return *m_blocoI; }
    TBloco_M &Bloco_M() { return *m_blocoM; }
    TBloco_P &Bloco_P() { return *m_blocoP; }
    TBloco_1 &Bloco_1() { return *m_bloco1; }
    // Block C's write hooks (C481, C485, C491, C495), as the block holds them.
    TBloco_C &EventsBloco_C() { return *m_blocoC; }

    // Today's date for the period check; the system clock unless replaced.
    void SetHoje(std::function<QDate()> hoje) { m_hoje = std::move(hoje); }

    // Blocks A to 1 start as blocks without data; the filling marks those it fills.
    void IniciaDados();
    void IniciaGeracao();
    void SaveFileTXT();

    void WriteBloco_0();
    // Block C written ahead while its documents are read: the registers it holds now become lines in a temporary
    // file and are freed, so a month's documents are never held at once. The file takes those lines (and their
    // findings, then told through OnError) in block C's place. The period and COD_VER of 0000 must be set first.
    void DescarregaBloco_C();
    bool BlocoCAdiantado() const { return m_adiantadoC.aberto(); }
    // Folder of the lines written ahead (the system's temporary folder when empty).
    QString PastaAdiantado;

    void WriteBloco_A(bool FechaBloco) { writeBloco(kA, FechaBloco); }
    void WriteBloco_C(bool FechaBloco) { writeBloco(kC, FechaBloco); }
    void WriteBloco_D() { writeBloco(kD); }
    void WriteBloco_F() { writeBloco(kF); }
    void WriteBloco_I() { writeBloco(kI); }
    void WriteBloco_M() { writeBloco(kM); }
    void WriteBloco_P() { writeBloco(kP); }
    void WriteBloco_1() { writeBloco(k1); }
    void WriteBloco_9();

    void WriteRegistro0000();
    void WriteRegistro0001();
    void WriteRegistro0990();

private:
    // The blocks between 0 and 9, in file order.
    enum Meio
    {
        kA,
        kC,
        kD,
        kF,
        kI,
        kM,
        kP,
        k1,
        kMeios
    };
    struct BlocoMeio
    {
        TBlocoEPC *bloco;
        int anterior;                            // the block written first when not yet written; -1: block 0
        std::span<const char *const> contadores; // block 9 pairs after the opening register's, in this order
    };

    void writeBloco(int i, bool fecha = true);
    bool escreveNoArquivo(int i);
    void paresMeio(int i);

    std::vector<TDOVaSPED *> blocos() const override; // 0, A, C, D, F, I, M, P, 1, 9
    [[noreturn]] void erro(const QString &message) const override;
    void periodoMudou() override;
    int linhasAntesDo9() const override;
    void registrosRecriados() override;
    void descartaAdiantadoC();
    void copiaAdiantadoC();

    std::unique_ptr<TBloco_0> m_bloco0;
    std::unique_ptr<TBloco_A> m_blocoA;
    std::unique_ptr<TBloco_C> m_blocoC;
    std::unique_ptr<TBloco_D> m_blocoD;
    std::unique_ptr<TBloco_F> m_blocoF;
    std::unique_ptr<TBloco_I> m_blocoI;
    std::unique_ptr<TBloco_M> m_blocoM;
    std::unique_ptr<TBloco_P> m_blocoP;
    std::unique_ptr<TBloco_1> m_bloco1;
    std::array<BlocoMeio, kMeios> m_meio{};
    std::function<QDate()> m_hoje;
    // Block C's lines written ahead, with the findings and text adjustments they gave.
    sped::LinhasAdiantadas m_adiantadoC{[](const QString &m) { throw EDOVaSPEDPisCofinsException(m); }};
};
}
