#pragma once

#include "invoicing/gestao/notas/RelNFeEmitidas.h"

// "Relatório de Status de NFe Emitidas -  RNF008": the numbers the stores reserved or issued in a period with
// their authority status, optionally of one store.
class TfrmEmissaoStatusNFe : public TRelNFeEmitidas
{
    Q_OBJECT
public:
    explicit TfrmEmissaoStatusNFe(QWidget *parent = nullptr);
    ~TfrmEmissaoStatusNFe() override;

protected:
    QString tag() const override { return QStringLiteral("EmissaoStatusNFe"); }
    QString modelo() const override { return QStringLiteral("Rel_NFe_EmissaoStatus.fr3"); }
    bool atualizaModelo() const override { return false; }
    void existencia(db::DbQuery &q, const Periodo &p) const override { relatorio(q, p); }
    void relatorio(db::DbQuery &q, const Periodo &p) const override;
};
