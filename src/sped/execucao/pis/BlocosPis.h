#pragma once

#include "sped/execucao/comum/ExecucaoSped.h"
#include "sped/execucao/pis/EstornoCredito.h"
#include "sped/txt/SpedFields.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <string_view>

namespace epc
{
class TDOVaSPEDPisCofins;
class TBloco_M;
} // namespace epc

// The filling of the EFD-Contribuições register model from the run's state, free of windows and of the database.
namespace sped::geracao
{
// The PIS or COFINS of an amount at a rate in percent: rounded to four decimals (ties to even), then cut to two.
Money contribuicao(Money valor, Money aliquota);
// An item's CFOP booked on the consumption account (its last three digits 556, 407, 413, 411, 120 or 101).
bool cfopConsumo(QStringView cfop);
// The same for a CFOP of four digits as its number.
bool cfopConsumo(int cfop);
// A CFOP of four digits as its number; -1 for any other text.
inline int cfopNumero(const QString &cfop)
{
    return cfop.size() == 4 ? sped::numeroDeDigitos(cfop) : -1;
}
// A code against a literal as QString compares them (by UTF-16 code units, a shorter prefix first), made in place.
inline int comparaCodigo(const QString &s, std::u16string_view literal)
{
    const char16_t *u = reinterpret_cast<const char16_t *>(s.constData());
    const size_t n = size_t(s.size()), m = n < literal.size() ? n : literal.size();
    for (size_t i = 0; i < m; ++i)
        if (u[i] != literal[i])
            return u[i] < literal[i] ? -1 : 1;
    return n < literal.size() ? -1 : n > literal.size() ? 1 : 0;
}

struct TReg_A100
{
    QString IND_OPER, IND_EMIT, COD_PART, COD_SIT, SER, SUB, NUM_DOC, CHV_NFSE, DT_DOC, DT_EXE_SERV;
    Money VL_DOC;
    QString IND_PGTO;
    Money VL_DESC, VL_BC_PIS, VL_PIS, VL_BC_COFINS, VL_COFINS, VL_PIS_RET, VL_COFINS_RET, VL_ISS;
    QString COD_ITEM, NAT_BC_CRED, DESC_SERV;
};

struct TReg_D500Pis
{
    QString IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, SUB, NUM_DOC, DT_DOC, DT_A_P;
    Money VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
    QString COD_INF;
    Money VL_PIS, VL_COFINS;
};

struct TReg_F100
{
    QString IND_OPER, COD_PART, COD_ITEM, DT_OPER;
    Money VL_OPER;
    QString CST_PIS;
    Money VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString CST_COFINS;
    Money VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString NAT_BC_CRED, IND_ORIG_CRED, COD_CTA, COD_CCUS, DESC_DOC_OPER;
};

// NFC-e summary per CFOP of the note being read.
struct TReg_C175
{
    QString CFOP;
    Money VL_OPR, VL_DESC;
    QString CST_PIS;
    Money VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString CST_COFINS;
    Money VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
};

// Block M accumulators.
struct TReg_M100
{
    QString COD_CRED;
    Money VL_BC, ALIQ_PISCOF;
    int IND_DESC_CRED = 0;
};
struct TReg_M105
{
    QString NAT_BC_CRED, CST_PISCOF;
    Money VL_BC_TOT, VL_BC_COM, VL_BC_NC, VL_BC;
    QString DESC_CRED;
};
struct TReg_M210
{
    QString COD_CONT;
    Money VL_REC_BRT, VL_BC_CONT, ALIQ_PISCOF, QUANT_BC, ALIQ_QUANT, VL_CONT_APUR, VL_AJUS_ACRE, VL_AJUS_RED,
        VL_CONT_DIF, VL_CONT_DIFA, VL_CONT_PER;
};
// The credit a return of goods bought takes back (M110/M510), per return note.
using TReg_M110 = EstornoNota;
struct TReg_M400
{
    QString CST_PISCOF;
    Money VL_TOT_REC;
    QString COD_CTA, DESC_COMPL;
};

class BlocosPis
{
public:
    BlocosPis(ExecucaoPis &run, epc::TDOVaSPEDPisCofins &arquivo) : run(run), arquivo(arquivo) {}

    QList<TReg_C175> Reg_C175;
    QList<TReg_A100> Reg_A100;
    QList<TReg_D500Pis> Reg_D500;
    QList<TReg_F100> Reg_F100;
    QList<TReg_M100> Reg_M100, Reg_M500;
    QList<TReg_M105> Reg_M105, Reg_M505;
    QList<TReg_M210> Reg_M210, Reg_M610;
    QList<TReg_M400> Reg_M400, Reg_M800;
    QList<TReg_M110> Reg_M110;
    QList<ItemDevolvido> devolvidos; // the month's returned items of goods bought, in the order read
    QSet<QString> itensUsados; // the items some C170 of the run names

    // What the window shows of the store, set before block 0 is filled.
    struct Loja
    {
        QString razao, estado, codIbge, inscricao, dataIni; // dataIni "dd/mm/yyyy"
    } loja;
    std::function<void(const QString &)> status;

    // Empties every array: each run starts with none of the previous run's figures.
    void limpa();

    void Gera_Bloco_0();
    QString RetornaContaContabil(const QString &lTipoProduto, const QString &lCFOP, const QString &llRegistro,
                                 const QString &lModelo) const;
    // RetornaContaContabil's three steps, for a note's items to take the note's part once: the account of the
    // register or model, whatever the CFOP (or none); the one the CFOP takes (or none); the product type's.
    const QString *contaDaNota(const QString &llRegistro, const QString &lModelo) const;
    const QString *contaDoCfop(const QString &lCFOP) const;
    const QString &contaDoTipo(const QString &lTipoProduto) const;

    void Gera_BlocoC();
    // What block C holds goes to the file's lines written ahead (once the file's period is set) and is freed.
    void descarregaC();
    // The items of an NFC-e file (Reg_C170) sorted and summed per PIS code, CFOP and rate into Reg_C175, each
    // summary handed to block M, its PIS/COFINS its base times its rate rounded once; the last note of Reg_C100 takes
    // the items' ICMS and the summaries' PIS and COFINS.
    void agrupaC175();
    void Gera_BlocoC500(const QString &lCST_PIS, const QString &lCST_COFINS, const QString &lNatCred,
                        const QString &lConta);
    void Gera_D500(int lI, const QString &lMod);
    void Gera_Bloco_D500();
    void Gera_A100(int lI, int l170, const QString &lNAT_BC_CRED);
    void Gera_Bloco_A();
    void Gera_F100(int lI, int l170, const QString &lNAT_BC_CRED);
    void Gera_Bloco_F100();

    // The credit the month's returns take back (Reg_M110), from the entry items found for them; the findings of
    // the returns whose entry was not found go to the run's.
    void estornaDevolucoes(const QList<ItemEntrada> &entradas);

    void BuscaCreditos(int lI170, const QString &lNAT_BC_CRED, const QString &lDESC);
    void BuscaM100_500(const QString &lCodCred, const QString &lCstPis, const QString &lCstCofins,
                       const QString &lNAT_BC_CRED, const QString &lDESC, Money lALIQ_PIS, Money lVL_BC_PIS,
                       Money lALIQ_COFINS_PERC, Money lVL_BC_COFINS);
    void BuscaM210_610_B(int lI, const QString &lCodCont);
    void BuscaM400_800_B(int lI);
    void BuscaM210_610(int lI, const QString &lCodCont);
    void BuscaM400_800(int lI);
    void Gera_Bloco_M();

    // "ddmmyyyy" as a date (empty: no date, as a cancelled note has); throws for a text that is no date.
    static QDate data(const QString &ddmmyyyy);

private:
    void abreC();
    void somaM210(QList<TReg_M210> &lista, const QString &codCont, Money aliq, Money valor, Money base);
    void somaM400(QList<TReg_M400> &lista, const QString &cst, Money valor);

    // Block M's steps: the month's credits and contributions, each at its own rate, the credit the returns of goods
    // bought take back; then the consolidation, the revenue without contribution, the contributions, the credits.
    struct ApuracaoM
    {
        Money credPis, credCofins, debPis, debCofins, reducPis, reducCofins;
        bool estorna() const { return !reducPis.isZero() || !reducCofins.isZero(); }
    };
    ApuracaoM apuraM(bool nc);
    void consolidaM(epc::TBloco_M &b, bool nc, const ApuracaoM &a);
    void receitasSemContribuicaoM(epc::TBloco_M &b);
    void contribuicoesM(epc::TBloco_M &b, bool nc);
    void creditosM(epc::TBloco_M &b, const ApuracaoM &a);

    ExecucaoPis &run;
    epc::TDOVaSPEDPisCofins &arquivo;
};
} // namespace sped::geracao
