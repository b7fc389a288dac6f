#pragma once

#include "invoicing/issuing/Base_NFe.h"

#include <QList>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

// The exit-note issuing window the sale, Simples, transfer and loss windows (and the later ones) share: the store
// and recipient header, the item grid, the inclusion checks and the send road over the base operations. Each
// window keeps its own issuing state: it is set at opening and again at send, and the send reads nothing another
// window may have changed meanwhile.
class TEmissaoSaida : public TBaseNFe
{
    Q_OBJECT
public:
    explicit TEmissaoSaida(QWidget *parent, const janelas::Meios &m);

    QLabel *lbl_Loja = nullptr;
    QComboBox *cb_Loja = nullptr;
    QLineEdit *edt_CnpjFab = nullptr;
    QPushButton *btnConsulta = nullptr;
    QLineEdit *edt_RazaoFab = nullptr;
    QLineEdit *edt_Nota = nullptr;
    QLineEdit *edt_Serie = nullptr;
    QLineEdit *edt_Modelo = nullptr;
    QComboBox *cb_Pg = nullptr;
    QComboBox *cb_Regime = nullptr;
    QLineEdit *edt_Emissao = nullptr;
    QLineEdit *edt_Frete1 = nullptr;
    QLineEdit *edt_Encargos1 = nullptr;
    QLineEdit *edt_Seguro1 = nullptr;
    QLineEdit *edt_Desconto1 = nullptr;
    QPushButton *Btc1 = nullptr;
    QPushButton *Btc4 = nullptr;
    QPushButton *Btc5 = nullptr;
    QPushButton *Btc_EnviaReceita = nullptr;
    QLabel *lbl_Dica = nullptr;
    QLabel *lbl_Aguarde = nullptr;
    StringGrid *Grid_Item = nullptr;

    // "00" until a store is chosen.
    QString pLoja = QStringLiteral("00");
    // The store entry's UF and regime, as last taken from the combo.
    QString pUF_Loja;
    // The whole store entry taken at proceed.
    QString edt_Loja;

    void FormShow() override;
    void cb_LojaChange();
    void edt_CnpjFabKeyPress(QObject *Sender, QChar &Key);
    // Enter in the recipient field of the notes whose recipient is checked by its registry data: its CRT shown.
    void edt_CnpjFabKeyPressCrt(QObject *Sender, QChar &Key);
    void btnConsultaClick();
    bool Testa_Cnpj(const QString &texto);
    virtual bool Validacoes();
    virtual void Btc1Click();
    void edt_IdProdKeyPress(QObject *Sender, QChar &Key);
    virtual void Btc5Click();
    void Grid_ItemDblClick();
    virtual void Btc4Click();
    void Btc_EnviaReceitaClick();
    void AtivaAguarde();
    void DesativaAguarde();
    void FormClose();

    // Whether a send is under way (the window's controls are disabled meanwhile).
    bool enviando() const { return m_enviando; }

    // The title of every column of the item grid.
    static const QStringList &TitulosGrade();

protected:
    // What each window states of itself.
    struct Perfil
    {
        QString tipo_nf;
        QString natop;
        QString natopEnvio; // the nature the note carries, set again at send
        QString infAdic;
        QString status;     // the status label's resting text
        int linhas = 10;
        int colunas = 82;
        QString tpnf = QStringLiteral("1");   // "0" for the entry notes
        QString infNfe = QStringLiteral("1"); // the stored purpose
    };
    virtual Perfil perfil() const = 0;

    // Window-specific pieces of the steps; the defaults are the sale window's.
    virtual void aoAbrir() {}
    // The store entry in the combo chosen at proceed: code, UF and regime into the window.
    void tomaLoja();
    // Step D after the store right; the sale window's checks by default.
    virtual bool prossegue();
    // The regime rule of proceed and inclusion: false after its messages.
    virtual bool regimeAceito();
    // Step E after the base's product read answered something usable.
    virtual void aposLeitura(const QString &resposta);
    // The end of step E, after the wait indicator went off: the sale window forces the IPI CST "53".
    virtual void fimLeitura();
    // Step F from the direction test to the IPI zeroing; false stops the inclusion.
    virtual bool confereItem();
    // The window's own CFOP rule of the inclusion, after the direction test.
    virtual bool confereCfop() { return true; }
    // After the item was written into the grid.
    virtual void aposGravar() {}
    // Between the generated XML and the sending; false stops the send, the window having said why.
    virtual bool antesDeEnviar() { return true; }
    // Where the focus goes when a chain of one store opens with it chosen.
    virtual QWidget *focoUmaLoja() const;
    // Steps I2 to I8: the installment checks and the question; false stops the send.
    virtual bool conferePagamento();
    // After an authorised send, before the window closes.
    virtual void aposAutorizada() {}
    // The DANFE configured and printed once more after the send; a failure is shown and the window goes on.
    void imprimeDeNovo();
    // The question before a row is removed.
    virtual QString perguntaExclusao() const { return QStringLiteral("Deseja Realmente Excluir o Item ?"); }
    // The message of a failed numbering.
    virtual QString semNumero() const
    {
        return QStringLiteral("Não foi Possível Ler Númeroda da NFe na Loja, Tente em Instantes");
    }
    // Whether the number and series are shown again after the recipient was configured.
    virtual bool mostraNumeroDeNovo() const { return true; }
    // The store of the four-test consistency table: rate, base and value edits, message, title, focus.
    struct Consistencia
    {
        QLineEdit *taxa, *base, *valor;
        const char *mensagem, *titulo;
        QLineEdit *foco;
    };
    bool consistente(std::initializer_list<Consistencia> testes);
    // The installments' checks of the sale window: none, zero, short or over the total.
    enum class Falta
    {
        MenorComAcerto, // the short difference, then the second message; focus "Dados Financeiros"
        MenorSimples,   // the short difference only; focus Btc1
    };
    bool confereParcelas(Falta menor, bool segundaMensagem, QWidget *focoVazio);
    // The windows whose third payment mode generates no receivable: that mode drops the installments, the others
    // must match the total; the document never carries the billing group. Ends with the send question.
    bool confereSemRecebimento();
    // The recipient checked under the wait indicator; false after its messages.
    bool validaDestinatario();
    // The payment modes of a note without installments, one of them chosen and fixed; no header charges.
    void pagamentoFixo(const QStringList &modos, int escolhido);
    // The "NFe Referenciada" field under the header, for the notes that reference one NF-e.
    QLineEdit *campoChaveReferenciada();
    // The "Loja" look-up of one store: its CNPJ into Public_CnpjLojaDestino; false after the message.
    bool leLoja(const QString &codigo);
    void mensagens2(const QString &primeira, const QString &segunda, const QString &titulo);
    QLineEdit *edtRazaoDestinatario() override { return edt_RazaoFab; }
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // The controls a send disables; restored as they were when it ends.
    void travaJanela(bool trava);
    // Sets the window's state: tipo, natop, direction and stored purpose of its profile, the referenced key.
    void estadoDaJanela(const QString &natop);
    // The NF-e the note references, stored with it; empty for none.
    QString m_refNfe;

    // The header's layout, for the windows that add to it.
    class QGridLayout *m_cab = nullptr;
    // Whether a chain of one store opens with it chosen.
    virtual bool preseleciona() const { return true; }

private:
    void setupCabecalho();
    bool m_enviando = false;
    QList<QPointer<QWidget>> m_travados;
};
