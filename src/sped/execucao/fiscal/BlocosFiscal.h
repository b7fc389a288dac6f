#pragma once

#include "sped/efd/DOVaEFDBlocos.h"
#include "sped/execucao/comum/ExecucaoSped.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

namespace efd
{
class TDOVaSPEDFiscal;
}

// The filling of the EFD ICMS/IPI register model from the run's state, free of windows and of the database.
namespace sped::geracao
{
// A benefit text and its observation code (C195 under one note, 0460 for the run).
struct TReg_0460
{
    QString COD_OBS, TEXTO;
};
using TReg_C195 = TReg_0460;

// A communication bill of block D and its one group.
struct TReg_D500
{
    QString IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, SUB, NUM_DOC, DT_DOC, DT_A_P;
    Money VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
    QString COD_INF;
    Money VL_PIS, VL_COFINS;
};
struct TReg_D590
{
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC;
    QString COD_OBS;
};

class BlocosFiscal
{
public:
    BlocosFiscal(ExecucaoFiscal &run, efd::TDOVaSPEDFiscal &arquivo) : run(run), arquivo(arquivo) {}

    QList<TReg_C195> Reg_C195;
    QList<TReg_0460> Reg_0460;
    QList<TReg_D500> Reg_D500;
    QList<TReg_D590> Reg_D590;
    QSet<QString> itensUsados; // the items some C170 of the run names

    // What the window shows of the store and the run's choices, set before the blocks are filled.
    struct Loja
    {
        efd::TDOVaVersaoLeiauteSPEDFiscal versao = efd::vlVersao100;
        QString razao, estado, inscricao, codIbge;
        QString motivoInventario; // the text of the reason chosen ("01 Final de Período")
    } loja;
    std::function<void(const QString &)> status;

    void limpa();
    // The file's period and layout version, known before the first document, and the documents of block C held in
    // memory (0: all of them): those beyond are written ahead as they come, to a side file in `pasta`.
    void preparaDocumentos(int emMemoria, const QString &pasta);

    void Gera_Bloco0();
    void Gera_BlocoB();
    void Gera_BlocoG();
    void Gera_BlocoD();
    void Gera_Bloco_D500();
    void Gera_D500(int lI, int l2, const QString &lMod);
    void Gera_BlocoC500();
    // The assessment: balance, output and input ICMS, and the FECP (replaced by its balance).
    void Gera_Bloco_E(Money saldo, Money debitos, Money creditos, Money fecp);
    void Gera_BlocoH();
    void Gera_BlocoK();
    void Gera_Bloco1();

    // Every note of Reg_C100 with its items (third parties' only) and its groups; adds the groups' ICMS to the
    // debits (CFOP above "4999") or the credits.
    void Gera_BlocoC();
    int BuscaC195(const QString &texto);
    QString BuscaBeneficio(const QString &texto);

    // The items of the note, sorted by group key, into Reg_C190 (the first item of a group gives its CST, CFOP,
    // rate and benefit); answers the items' ICMS.
    Money agrupaC190();

    // "ddmmyyyy" as a date; an empty text is no date (a cancelled note has none).
    static QDate data(const QString &ddmmyyyy);

private:
    void apura(const QString &cfop, Money icms);
    void ordenaItens();
    ExecucaoFiscal &run;
    efd::TDOVaSPEDFiscal &arquivo;
    std::vector<int> m_ordem; // the items' order by group key, kept from one note to the next
};
} // namespace sped::geracao
