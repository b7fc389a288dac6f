#pragma once

#include "finance/pagamentos/frm_EstornoPagto.h"

// "Estorna Baixa de Títulos a Receber": reverses the receipt of one received receivable typed by hand, found with
// TfrmConsRecebEfet, through ins_estorno_002 under the chosen history code. The payments reversal over receivables.
class TfrmEstornoReceb : public TfrmEstornoPagto
{
    Q_OBJECT
public:
    explicit TfrmEstornoReceb(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmEstornoReceb() override;

protected:
    std::unique_ptr<TfrmConsPagtoEfet> novaConsulta() override;
    QString textoObs(const QString &id, const QString &pagto, const QString &doc) const override;
    db::FunctionAnswer chamaEstorno(const QStringList &args) override;
};
