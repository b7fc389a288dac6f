#pragma once

#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// Installments of a note: number, due date "yymmdd", value with a decimal comma.
using MatrizParcelas = std::vector<std::array<QString, 3>>;

// The issuing state of one note. Each issuing window keeps its own; the process-wide globals below mirror the
// last window that set them, for the readers outside the window (storing, event windows).
struct EstadoEmissao
{
    QString tipo_nf; // "V", "T", "p", "D", "d", "L", "E", "I"
    QString natop;
    // Start of the additional information stored with the note ("NFe de Venda"); the core's Publico_Inf_Adic is
    // the database server address and never reaches a note.
    QString Inf_Adic;
    QString tpnf; // "1" exit, "0" entry
    // Stored with the note as its finfnfe, refnfe, tpimp, refcte, iest and nfreg.
    QString InfNfe, RefNfe, TpImp, RefCte, IsEst, NfReg;
    QString CNPJ_Loja;
    QString UF_Loja;
    QString UF_DDM;
    QString ChaveNFe;
    int NumeroNFe = 0;
    MatrizParcelas Parc2;
    QStringList NfeRef;
    Money TotalImpostoFederal;
    Money TotalImpostoEstadual;
};

inline QString Publico_tipo_nf;
inline QString Publico_natop;
inline QString Publico_tpnf;
inline QString Publico_InfNfe;
inline QString Publico_RefNfe;
inline QString Publico_TpImp;
inline QString Publico_RefCte;
inline QString Publico_IsEst;
inline QString Publico_NfReg;
inline QString Publico_ChaveNFe;
inline int Publico_NumeroNFe = 0;
inline QString Publico_CNPJ_Loja;
inline QString Public_UF_Loja;
inline QString Public_UF_DDM;
inline MatrizParcelas pMatriz_Parc2;
inline QStringList Public_Matriz_NfeRef;
inline Money nTotalImpostoFederal;
inline Money nTotalImpostoEstadual;
// Index of a return's ST base recompute: the item's base over the ST base typed.
inline Money p_IndiceDif;

// Copies a window's state into the globals.
void espelhaGlobais(const EstadoEmissao &e);
// Back to the state before any issuing window ran (tests).
void LimpaGlobaisEmissao();
