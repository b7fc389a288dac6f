#pragma once

#include "platform/sys/Money.h"

#include <QHash>
#include <QList>
#include <QString>
#include <algorithm>
#include <optional>

// The run's in-memory tables and the register records the reads fill, free of windows and of the database.
namespace sped::geracao
{
// The two runs read the same documents with a few differences.
enum class GemeoSped
{
    Fiscal,
    Contribuicoes
};

// One participant of register 0150 (a row of the run's table `cds`).
struct Participante
{
    QString cod_part, nome;
    int cod_pais = 1058;
    QString cnpj, cpf, ie, cod_mun, end, num, complemento, bairro; // "compl" is a C++ keyword
};

// Fills the participant's CNPJ or CPF from its key: a CNPJ with right check digits, or a CPF (11 digits, or 14 with
// three leading zeros, as older rows keep it) with right ones; `cpf` (the registry's type) decides a key valid as
// both. A key that is neither leaves both empty and answers false: the file never carries a made-up number.
bool documentoDoParticipante(Participante &p, const QString &chave, bool cpf);
// The run's finding for such a participant, naming the window that mends it.
QString participanteInvalido(const QString &chave, const QString &nome);

// One product of register 0200 (a row of the run's table `cds1`).
struct ProdutoSped
{
    QString cod_item, descr_item, cod_barra, unid_inv, tipo_item, cod_ncm, cod_gen, aliq_icms, cest, cstpis, cst,
        cred_icms, redbc, codigo;
    Money fecp;
};

// A small table kept in insertion order, found by its key field. Texts are cut to the field sizes as they enter.
template <class T, QString T::*Chave> class TabelaSped
{
public:
    void limpa()
    {
        m_linhas.clear();
        m_indice.clear();
    }
    void acrescenta(T linha)
    {
        cortaCampos(linha);
        if (!m_indice.contains(linha.*Chave))
            m_indice.insert(linha.*Chave, int(m_linhas.size()));
        m_linhas.append(std::move(linha));
    }
    // The first row with the key (a month reads it once per item row).
    T *localiza(const QString &chave)
    {
        const auto it = m_indice.constFind(chave);
        return it == m_indice.cend() ? nullptr : &m_linhas[*it];
    }
    bool remove(const QString &chave)
    {
        if (!m_indice.contains(chave))
            return false;
        m_linhas.removeIf([&](const T &l) { return l.*Chave == chave; });
        m_indice.clear();
        for (int i = int(m_linhas.size()) - 1; i >= 0; --i)
            m_indice.insert(m_linhas[i].*Chave, i);
        return true;
    }
    const QList<T> &linhas() const { return m_linhas; }
    int count() const { return int(m_linhas.size()); }

private:
    static void cortaCampos(T &linha);
    QList<T> m_linhas;
    QHash<QString, int> m_indice;
};

using TabelaParticipantes = TabelaSped<Participante, &Participante::cod_part>;
using TabelaProdutos = TabelaSped<ProdutoSped, &ProdutoSped::cod_item>;

// One unit of register 0190.
struct UnidadeSped
{
    QString unid, descr;
};
// The units of register 0190 that `usadas` names, in the file's order ("UN", then "KG"): the validator refuses a
// unit no register references.
QList<UnidadeSped> unidadesUsadas(const QList<QString> &usadas);

template <> void TabelaParticipantes::cortaCampos(Participante &p);
template <> void TabelaProdutos::cortaCampos(ProdutoSped &p);

// One accounting account of register 0500.
struct TReg_0500
{
    QString COD_CTA, COD_CTA_REF, COD_NAT_CC, IND_CTA, NIVEL, NOME_CTA;
};

// Header of the note being read.
struct TReg_C100
{
    QString chave;
    int ind_oper = 0;
    QString ind_emit, cod_par, cod_mod, cod_sit, ser, num_doc, dt_doc, dt_e_s;
    Money vl_doc;
    QString chv_nfe, ind_pgto;
    Money vl_desc, vl_merc;
    QString ind_frt;
    Money vl_seg, vl_out_da, vl_bc_icms, vl_icms, vl_bc_icms_st, vl_icms_st, vl_ipi, vl_pis, vl_cofins;
    QString modfrete;
};

// Items of the note being read. The EFD ICMS/IPI run leaves COD_CTA and ORIGEM empty.
struct TReg_C170
{
    QString chave190;
    int ind_oper = 0;
    QString ind_emit, NUM_ITEM, COD_ITEM;
    Money QTD;
    QString UNID;
    Money VL_ITEM, VL_DESC;
    QString IND_MOV, CST_ICMS, CFOP;
    Money VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    QString CST_IPI;
    Money VL_BC_IPI, ALIQ_IPI, VL_IPI;
    QString CST_PIS;
    Money VL_BC_PIS, ALIQ_PIS_PERC, VL_PIS;
    QString CST_COFINS;
    Money VL_BC_COFINS, ALIQ_COFINS_PERC, VL_COFINS;
    QString COD_BENEF;
    Money VL_RED_BC;
    QString COD_CTA, ORIGEM;
    Money FECP;
    // what the note's total holds beyond its items' values (freight, taxes outside the items): C190's VL_OPR only
    Money VL_OPR_ALEM;
    // a return of goods bought, and the PIS/COFINS its note carries: the credit it takes back when the entry it
    // returns cannot be found
    bool DEVOLUCAO = false;
    Money PIS_DEVOLVIDO, COFINS_DEVOLVIDO;
};

// ICMS group of the note being read (EFD ICMS/IPI).
struct TReg_C190
{
    QString CST_ICMS, cFOP;
    Money ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI;
    QString COD_BENEF;
};

// A product of the frozen stock position with its inventory values (EFD ICMS/IPI).
struct TReg_0200
{
    QString CODIGO, COD_ITEM, DESCR_ITEM, COD_BARRA, UNID_INV, TIPO_ITEM, COD_GEN;
    Money ALIQ_ICMS;
    QString COD_NCM, CEST, CSTPIS, CST, CRED_ICMS;
    Money REDBC, FECP, h_QTD, h_VL_UNIT, h_VL_ITEM;
    QString h_IND_PROP, h_COD_PART, h_TXT_COMPL, h_COD_CTA;
    Money h_VL_ITEM_IR;
};

// Sorts items[0..high] by chave190, comparing character codes; equal keys keep their order.
template <class Item> void SortReg(QList<Item> &items, int high)
{
    if (high < 1)
        return;
    high = std::min(high, int(items.size()) - 1);
    std::stable_sort(items.begin(), items.begin() + high + 1,
                     [](const Item &a, const Item &b) { return a.chave190 < b.chave190; });
}

// The fixed tables of both runs.
QString tipoItem(const QString &classificacao); // "00".."10", "99"; an index above 11 gives "00"
QString cstPisCofins(const QString &classe);    // the class's CST; an index above 9 gives "07"
QString nomeRegime(int regime);                 // "0", "1-Simples", "2-Lucro Presumido", "3-Lucro Real"

// A money value in its shortest Brazilian text ("18", "12,5").
QString textoCurto(Money valor);
// Cuts (never rounds) a non-negative or negative value to the given decimals.
Money corta(Money valor, int decimais);
// A document's PIS/COFINS as the NF-e figures it: the base times the rate in percent, rounded once to cents (half
// away from zero).
Money valorDoDocumento(Money base, Money aliquota);
} // namespace sped::geracao
