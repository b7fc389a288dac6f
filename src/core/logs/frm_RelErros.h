#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"

// Report RLE001: the errors of a period, printed from the template Rel_Erros.fr3 over the report data module.
class TfrmRelErros : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
    const janelas::Com<janelas::Leituras> m_faces;

public:
    explicit TfrmRelErros(QWidget *parent, const janelas::Com<janelas::Leituras, TDataModule1R> &m);
    ~TfrmRelErros() override;

    void Btc1Click();
    // Enter in either date field: six digits ddmmyy become the date dd/mm/yyyy.
    void edt_InicialKeyPress(QObject *Sender, QChar &Key);
    void FormClose();

    // The chain's first store, as the report names it: the name of the first store entry of sessao().lojasRede.
    QString PrimeiraLoja() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override { Mensagem(texto); }

private:
    void setupUi();
};
