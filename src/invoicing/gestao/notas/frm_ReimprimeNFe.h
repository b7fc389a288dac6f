#pragma once

#include "invoicing/issuing/Base_NFe.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Reimprime Nota Fiscal - XMLs": the DANFE of a saved note printed again, found by store, number and series in
// the NF-e XML folder, or any XML file picked with "Importa". Writes nothing to the database.
class TfrmReimprimeNFe : public TBaseNFe
{
    Q_OBJECT
public:
    explicit TfrmReimprimeNFe(QWidget *parent, const janelas::Meios &m);
    ~TfrmReimprimeNFe() override;

    QComboBox *cb_Loja;
    QLineEdit *edt_Nota;
    QLineEdit *edt_Serie;
    QLineEdit *edt_Cnpj;
    QLineEdit *edt_Emissao;
    QLineEdit *edt_Protocolo;
    QLineEdit *edt_Status;
    QLineEdit *edt_Mensagem;
    QLineEdit *edt_Chave;
    QLineEdit *edt_NatOp;
    QLabel *lbl_Regime;
    QLabel *lbl_Aguarde;
    QPushButton *btnImporta;
    QPushButton *btnRetorna;

    QString pLoja = QStringLiteral("00");
    QString pData;     // yyyymm of the note's month folder
    QString pPastaNFe; // the NF-e XML folder of the last search

    void FormShow() override;
    void cb_LojaChange();
    void edt_NotaKeyPress(QObject *Sender, QChar &Key);
    void BuscaNota();
    void btnImportaClick();

    // The saved XML of a note in the folder: "<key>-nfe.xml", else "Erro-<key>-nfe.xml", the names compared
    // without regard to case; empty when neither is there.
    static QString arquivoDaNota(const QString &pastaMes, const QString &chave);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Runs one read (rotulo as the message names it); false without a row or after the failure's message.
    bool le(const QString &rotulo, const std::function<bool()> &leitura);
    bool carrega(const QString &arquivo);
    void trataNota();
    bool m_erro = false; // the last read failed (its message shown)
};
