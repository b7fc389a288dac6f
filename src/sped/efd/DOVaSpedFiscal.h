/*
 * Joins the blocks of one EFD ICMS/IPI file under a single object that owns them. A caller sets
 * the period, fills registers through the block accessors and then calls SaveFileTXT, or writes
 * block by block with the WriteBloco methods. The common file handling comes from
 * TDOVaSPEDArquivo, which reaches this class through the overridden private methods.
 */
#pragma once

#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaEFDBloco_1_Class.h"
#include "sped/efd/DOVaEFDBloco_9_Class.h"
#include "sped/efd/DOVaEFDBloco_B_Class.h"
#include "sped/efd/DOVaEFDBloco_C_Class.h"
#include "sped/efd/DOVaEFDBloco_D_Class.h"
#include "sped/efd/DOVaEFDBloco_E_Class.h"
#include "sped/efd/DOVaEFDBloco_G_Class.h"
#include "sped/efd/DOVaEFDBloco_H_Class.h"
#include "sped/efd/DOVaEFDBloco_K_Class.h"
#include "sped/txt/DOVaSpedArquivo.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace efd
{
// The EFD ICMS/IPI file: its ten blocks and the writing in the layout's block order with the block 9 summary.
class TDOVaSPEDFiscal : public TDOVaSPEDArquivo
{
public:
    TDOVaSPEDFiscal();
    ~TDOVaSPEDFiscal() override;

    // These return the same objects as the Bloco accessors below, seen through a narrower type.
    // The references hold only as long as this object lives.
    TEventsBloco_0 &EventsBloco_0() { return *m_bloco0; }
    TEventsBloco_B &EventsBloco_B() { return *m_blocoB; }
    TEventsBloco_C &EventsBloco_C() { return *m_blocoC; }
    TChecksBloco_C &ChecksBloco_C() { return *m_blocoC; }
    TEventsBloco_D &EventsBloco_D() { return *m_blocoD; }
    TEventsBloco_E &EventsBloco_E() { return *m_blocoE; }

    TBloco_0 &Bloco_0() { return *m_bloco0; }
    TBloco_1 &Bloco_1() { return *m_bloco1; }
    TBloco_B &Bloco_B() { return *m_blocoB; }
    TBloco_C &Bloco_C() { return *m_blocoC; }
    TBloco_D &Bloco_D() { return *m_blocoD; }
    TBloco_E &Bloco_E() { return *m_blocoE; }
    TBloco_G &Bloco_G() { return *m_blocoG; }
    TBloco_H &Bloco_H() { return *m_blocoH; }
    TBloco_K &Bloco_K() { return *m_blocoK; }

    // Checks the period and clears the line counters; once it has succeeded, further calls do
    // nothing.
    void IniciaGeracao();
    void SaveFileTXT();

    void WriteBloco_0();
    void WriteBloco_B() { writeBloco(kB); }
    // With false, block C stays open so that more documents can be added and written in another
    // pass. Without data it is closed all the same.
    void WriteBloco_C(bool FechaBloco) { writeBloco(kC, FechaBloco); }
    void WriteBloco_D() { writeBloco(kD); }
    void WriteBloco_E() { writeBloco(kE); }
    void WriteBloco_G() { writeBloco(kG); }
    void WriteBloco_H() { writeBloco(kH); }
    void WriteBloco_K() { writeBloco(kK); }
    void WriteBloco_1() { writeBloco(k1); }
    void WriteBloco_9();

    void WriteRegistro0000();
    void WriteRegistro0001();
    void WriteRegistro0990();
    // The opening and closing methods go straight to the register: they skip the tests for order
    // and period in writeBloco, do not send the buffer out and leave Gravado as it is.
    void WriteRegistroB001() { writeAbertura(kB); }
    void WriteRegistroB990() { writeFechamento(kB); }
    void WriteRegistroC001() { writeAbertura(kC); }
    void WriteRegistroC990() { writeFechamento(kC); }
    void WriteRegistroD001() { writeAbertura(kD); }
    void WriteRegistroD990() { writeFechamento(kD); }
    void WriteRegistroE001() { writeAbertura(kE); }
    void WriteRegistroE990() { writeFechamento(kE); }
    void WriteRegistroG001() { writeAbertura(kG); }
    void WriteRegistroG990() { writeFechamento(kG); }
    void WriteRegistroH001() { writeAbertura(kH); }
    void WriteRegistroH990() { writeFechamento(kH); }
    void WriteRegistroK001() { writeAbertura(kK); }
    void WriteRegistroK990() { writeFechamento(kK); }
    void WriteRegistro1001() { writeAbertura(k1); }
    void WriteRegistro1990() { writeFechamento(k1); }

private:
    // The blocks between 0 and 9, in file order.
    enum Meio
    {
        // writeBloco takes i - 1 as the preceding block and kB as the first one, so the order must
        // be that of the file. A new block also needs its row in the constructor.
        kB,
        kC,
        kD,
        kE,
        kG,
        kH,
        kK,
        k1,
        // Number of middle blocks, the size of m_meio.
        kMeios
    };
    struct BlocoMeio
    {
        // Not owned: it points into one of the unique_ptr members below.
        TBlocoEFD *bloco;
        int desde;                               // first period start (yyyymmdd) with the block in the file
        // Views a static list, which outlives the object.
        std::span<const char *const> contadores; // block 9 pairs after the opening register's, in this order
    };

    void writeBloco(int i, bool fecha = true);
    void writeAbertura(int i);
    void writeFechamento(int i);
    void paresMeio(int i);

    std::vector<TDOVaSPED *> blocos() const override; // 0, B, C, D, E, G, H, K, 1, 9
    [[noreturn]] void erro(const QString &message) const override;
    void periodoMudou() override;
    int linhasAntesDo9() const override;

    std::unique_ptr<TBloco_0> m_bloco0;
    std::unique_ptr<TBloco_1> m_bloco1;
    std::unique_ptr<TBloco_B> m_blocoB;
    std::unique_ptr<TBloco_C> m_blocoC;
    std::unique_ptr<TBloco_D> m_blocoD;
    std::unique_ptr<TBloco_E> m_blocoE;
    std::unique_ptr<TBloco_G> m_blocoG;
    std::unique_ptr<TBloco_H> m_blocoH;
    std::unique_ptr<TBloco_K> m_blocoK;
    // Indexed by Meio and filled by the constructor; before that the pointers are null.
    std::array<BlocoMeio, kMeios> m_meio{};
};
}
