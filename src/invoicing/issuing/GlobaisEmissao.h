#pragma once

#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// Installments of a note: number, due date "yymmdd", value with a decimal comma.
using MatrizParcelas = std::vector<std::array<QString, 3>>;

// The issuing state of one note. Each issuing window keeps its own.
struct EstadoEmissao
{
    QString tipo_nf; // "V", "T", "p", "D", "d", "L", "E", "I"
    QString natop;
    // Start of the additional information stored with the note ("NFe de Venda"); the core's
    // The configuration's servidorBanco is the database server address and never reaches a note.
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
