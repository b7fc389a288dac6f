#pragma once

#include "core/janelas/FormPadrao.h"

class QLineEdit;
class QListWidget;
class QPushButton;

// Sets a store's current NF-e series and seeds its numbering with the last number used, so that the next note
// of that series gets the number after it.
class TfrmFixaNFe : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmFixaNFe(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmFixaNFe() override;

    QListWidget *lstLoja;   // "Escolha a Loja"
    QLineEdit *edtSerie;    // "Série"
    QLineEdit *edtNota;     // "Nº da Nota"
    QPushButton *Btc1;      // "Gravar"

    void FormShow() override;
    void FormClose();
    void Btc1Click();
    // "Numeração": the later number found in `posterior` (empty when none); false on a failure (already shown).
    bool lePosterior(const QString &loja, const QString &serie, const QString &nota, QString &posterior);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The series and the seed row together: both or neither.
    bool grava(const QString &loja, const QString &serie, const QString &nota, const QString &cnpj);
};
