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

#include <array>
#include <memory>
#include <span>
#include <vector>

class QSaveFile;

namespace efd
{
// The EFD ICMS/IPI file: its ten blocks, their shared settings, the writing in the layout's block order with the
// block 9 summary, and the clearing of every register after each file. The file is written under a temporary
// name in its folder and takes its name only when complete; a failure leaves the previous file as it was.
class TDOVaSPEDFiscal
{
public:
    TDOVaSPEDFiscal();
    ~TDOVaSPEDFiscal();
    TDOVaSPEDFiscal(const TDOVaSPEDFiscal &) = delete;
    TDOVaSPEDFiscal &operator=(const TDOVaSPEDFiscal &) = delete;

    const QString &Path() const { return m_path; }
    void SetPath(const QString &value);
    const QString &Arquivo() const { return m_arquivo; }
    // A folder part sets Path; a relative one is taken inside the current Path and may not leave it.
    void SetArquivo(const QString &value);
    int LinhasBuffer() const { return m_txt.LinhasBuffer(); }
    void SetLinhasBuffer(int value) { m_txt.SetLinhasBuffer(value); }
    const QString &Delimitador() const { return m_delimitador; }
    void SetDelimitador(const QString &value);
    bool ReplaceDelimitador() const { return m_replaceDelimitador; }
    void SetReplaceDelimitador(bool value);
    bool TrimString() const { return m_trimString; }
    void SetTrimString(bool value);
    const QString &CurMascara() const { return m_curMascara; }
    void SetCurMascara(const QString &value);
    const TErrorEvent &OnError() const { return m_onError; }
    void SetOnError(const TErrorEvent &value);
    const QDate &DT_INI() const { return m_dtIni; }
    void SetDT_INI(const QDate &value);
    const QDate &DT_FIN() const { return m_dtFin; }
    void SetDT_FIN(const QDate &value);

    bool Inicializado() const { return m_inicializado; }
    TSpedLinhas &Conteudo() { return m_txt.Conteudo; }
    TEventsBloco_0 &EventsBloco_0() { return *m_bloco0; }
    // Text values of the last file whose delimiter or line breaks were replaced.
    const QStringList &AjustesTexto() const { return m_ajustes; }

    TBloco_0 &Bloco_0() { return *m_bloco0; }
    TBloco_1 &Bloco_1() { return *m_bloco1; }
    TBloco_9 &Bloco_9() { return *m_bloco9; }
    TBloco_B &Bloco_B() { return *m_blocoB; }
    TBloco_C &Bloco_C() { return *m_blocoC; }
    TBloco_D &Bloco_D() { return *m_blocoD; }
    TBloco_E &Bloco_E() { return *m_blocoE; }
    TBloco_G &Bloco_G() { return *m_blocoG; }
    TBloco_H &Bloco_H() { return *m_blocoH; }
    TBloco_K &Bloco_K() { return *m_blocoK; }

    void IniciaGeracao();
    void SaveFileTXT();
    void CancelaGeracao();
    void LimpaRegistros();

    void WriteBloco_0();
    void WriteBloco_B() { writeBloco(kB); }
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
    void WriteRegistro9001();
    void WriteRegistro9900();
    void WriteRegistro9990();
    void WriteRegistro9999();

private:
    // The blocks between 0 and 9, in file order.
    enum Meio
    {
        kB,
        kC,
        kD,
        kE,
        kG,
        kH,
        kK,
        k1,
        kMeios
    };
    struct BlocoMeio
    {
        TBlocoEFD *bloco;
        int desde;                               // first period start (yyyymmdd) with the block in the file
        std::span<const char *const> contadores; // block 9 pairs after the opening register's, in this order
    };

    void writeBloco(int i, bool fecha = true);
    void writeAbertura(int i);
    void writeFechamento(int i);
    void paresMeio(int i);
    void par(const QString &reg, int qtd);
    std::vector<TDOVaSPED *> blocos() const;  // 0, B, C, D, E, G, H, K, 1, 9
    void concluiArquivo();
    void descartaArquivo();
    void recolheAjustes();

    TDOVaTXTClass m_txt;
    QString m_arquivo;
    bool m_inicializado = false;
    TErrorEvent m_onError;
    QDate m_dtIni, m_dtFin;
    QString m_path;
    QString m_delimitador;
    bool m_replaceDelimitador = false;
    bool m_trimString = false;
    QString m_curMascara;
    QStringList m_ajustes;

    std::unique_ptr<TBloco_0> m_bloco0;
    std::unique_ptr<TBloco_1> m_bloco1;
    std::unique_ptr<TBloco_B> m_blocoB;
    std::unique_ptr<TBloco_C> m_blocoC;
    std::unique_ptr<TBloco_D> m_blocoD;
    std::unique_ptr<TBloco_E> m_blocoE;
    std::unique_ptr<TBloco_G> m_blocoG;
    std::unique_ptr<TBloco_H> m_blocoH;
    std::unique_ptr<TBloco_K> m_blocoK;
    std::unique_ptr<TBloco_9> m_bloco9;
    std::array<BlocoMeio, kMeios> m_meio{};
    std::unique_ptr<QSaveFile> m_saida;
};
}
