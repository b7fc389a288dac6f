#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"

class QComboBox;
class QLineEdit;

// Computes a saved income statement layout for one store and period through sel_dre_001, prints its titles and
// subtitles with "DRE.fr3" and removes the computation's work rows, whatever happened on the way. Its dates, read
// on leaving, stay its own.
class TfrmDreImpressao : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TfrmDreImpressao(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmDreImpressao() override;

    QComboBox *cmbDRE;
    QLineEdit *edtDataIni;
    QLineEdit *edtDataFim;

    int pId_DRE = 0;
    int p_idLoja = 0;
    QString p_prefixopl;    // the computation's key
    QString p_prefixop;     // the key and "%"
    QString p_dini, p_dfim; // yymmdd
    QString pLoja;          // two-digit code of the chosen store

    // Draws the computation's key; a test may put a fixed one here.
    std::function<QString()> geraChave;

    void FormShow() override;
    void BtcImprimeClick();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override { Mensagem(texto); }

private:
    void setupUi();
    bool sorteiaChave();
    bool calcula();
    bool imprime(); // false when the rows could not be read for the report
    void apagaTrabalho();
};
