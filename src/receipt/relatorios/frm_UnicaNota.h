#pragma once

#include "receipt/relatorios/Espelho.h"

// Mirror of one received note, chosen by supplier, number and series (RNF001 b).
class TfrmUnicaNota : public TEspelhoBase
{
    Q_OBJECT
public:
    explicit TfrmUnicaNota(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmUnicaNota() override;

    QLineEdit *edt_Nota;
    QLineEdit *edt_Serie;

    void Btc1Click();

protected:
    QString tituloFornecedor() const override { return QStringLiteral("Acesso ao Banco Fornecedores"); }
    QString tituloSemConexao() const override { return {}; }

private:
    void setupUi();
};
