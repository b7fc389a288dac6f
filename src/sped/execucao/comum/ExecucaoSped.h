#pragma once

#include "sped/execucao/comum/RegistrosSped.h"

#include <QSet>
#include <QStringList>

// The state of one generation run: the window's variables, its participant and product tables and the register
// arrays the reads and the fillers share. Kept by the window, emptied at the start of every run.
namespace sped::geracao
{
// An accounting account of one kind of item: analytic account, referential account, level.
struct ContaSped
{
    QString cc, pp, nv;
};

struct ExecucaoSped
{
    QString pLoja, pDt_Ini, pDt_Fim;
    // the store
    QString p_Cnpj; // punctuated 99.999.999/9999-99
    QString p_endereco, p_numero, p_complemen, p_bairro, p_cidade, p_cep, p_email, p_fone;
    int p_Regime = 0;
    Money p_Pis, p_Cofins;
    // the accountant
    QString pC_NOME, pC_CPF, pC_CRC, pC_CNPJ, pC_CEP, pC_ENDERECO, pC_NUM, pC_COMPL, pC_BAIRRO, pC_FONE, pC_EMAIL,
        pC_COD_MUN;
    // the NFC-e folder
    QString Ptipo_busca, Ppref_suf, Ptipo_pasta, Ppasta_busca;
    ContaSped merc; // Pcc_merc, Ppp_merc, Pnvmerc
    QString pTem_Cred_Pis = QStringLiteral("S");
    QStringList pMatriz_NaoCad, pMatriz_NaoCli;
    QStringList participantesInvalidos; // findings: participants with no valid CNPJ or CPF, notes with none
    int pnRegs = 0;
    Money pValISS; // the service tax of the bill being read
    Money fecpPadrao; // the configuration's FCP rate: a received item with an FCP value and no rate takes it

    TabelaParticipantes cds;
    TabelaProdutos cds1;
    QList<TReg_C100> Reg_C100;
    QList<TReg_C170> Reg_C170;
    // access keys of the NFC-e cancelled in the period (their sales are left out)
    QSet<QString> nfceCanceladas;
};

struct ExecucaoPis : ExecucaoSped
{
    QString pVersao;
    // the other kinds of item, in the order of the accounts table after merc
    ContaSped matpr, embal, proces, prodaca, subprod, prodint, consumo, ativo, serv, outrins, luz, comu, tele, gas,
        agua, alug, servi, comp;
    QString PDescServ;
    int I500 = 0;
    int IC010 = 0;
    Money pSaldoPis, pSaldoCofins;
    QList<TReg_0500> Reg_0500;

    // Collects one account unless its code is empty.
    void Grava_0500(const QString &lcc, const QString &lpp, const QString &lNatureza, const QString &lAnalSint,
                    const QString &lNivel, const QString &lNome)
    {
        if (lcc.isEmpty())
            return;
        Reg_0500.append({lcc, lpp, lNatureza, lAnalSint, lNivel, lNome});
        ++I500;
    }
    void limpaRegistros()
    {
        Reg_C100.clear();
        Reg_C170.clear();
        Reg_0500.clear();
    }
};

struct ExecucaoFiscal : ExecucaoSped
{
    int pnRegsInv = 0;
    Money pDebitos, pCreditos, pFecpDebitos, pFecpCreditos;
    QList<TReg_C190> Reg_C190;
    QList<TReg_0200> Reg_0200;

    void limpaRegistros()
    {
        Reg_C100.clear();
        Reg_C170.clear();
        Reg_C190.clear();
        Reg_0200.clear();
        nfceCanceladas.clear();
    }
};
} // namespace sped::geracao
