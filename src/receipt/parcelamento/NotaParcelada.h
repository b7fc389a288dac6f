#pragma once

#include <QString>

namespace receipt
{
// A payable note as the window that changes its installments takes it: the store as its opener shows it and as the
// titles are kept under it (two digits; empty: the store of the titles found), the supplier, the note and its
// total as shown.
struct NotaParcelada
{
    QString lojaMostrada;
    QString loja;
    QString cnpj;
    QString razao;
    QString nota;
    QString serie;
    QString total;
};

// The window that changes a note's installments (of the finance area, which the NF-e grid opens by class name):
// its opener hands it the note before it shows.
class IParcelasNota
{
public:
    virtual void defineNota(const NotaParcelada &nota) = 0;

protected:
    ~IParcelasNota() = default;
};
} // namespace receipt
