#pragma once

#include "core/janelas/FormPadrao.h"

class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

// The note the invoice grid opens, as the grid's header shows it.
struct NotaExibida
{
    QString chaveNFe = {}; // issuer CNPJ + number + series
    QString loja = {};     // the note's two-digit store code
    QString cnpj = {};
    QString razaoSocial = {};
    QString nota = {};
    QString serie = {};
    QString modelo = {};
    QString lojaTexto = {};
    QString regime = {};
    QString emissao = {};
    QString total = {};
    QString chaveAcesso = {};
    QString tipoNota = {};
    QString entradaSaida = {};
    bool propria = false; // issued by the store, not by a third party
};

// " Dados da Nota Fiscal": one stored note with its totals and items as stored; deletes a received note without
// paid installments, or opens its installments. The invoice grid hands it the note at construction.
class TfrmNFeExibeDados : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmNFeExibeDados(QWidget *parent, const janelas::Meios &m);
    explicit TfrmNFeExibeDados(const NotaExibida &nota, QWidget *parent, const janelas::Meios &m);
    ~TfrmNFeExibeDados() override;

    const QString &chaveNFe() const { return m_nota.chaveNFe; }
    const QString &loja() const { return m_nota.loja; }
    QString Public_Bonificacao;

    QLineEdit *edt_CnpjFab;
    QLineEdit *edt_RazaoFab;
    QLineEdit *edt_Nota;
    QLineEdit *edt_Serie;
    QLineEdit *edt_Modelo;
    QLineEdit *edt_Loja;
    QLineEdit *edt_Regime;
    QLineEdit *edt_Emissao;
    QLineEdit *edt_TotalNota;
    QLineEdit *edt_Chave;
    QLabel *lblTitulo;
    QLabel *lblEntSai;
    QLabel *lblEmissao;
    QLabel *lblBonificacao;
    QLabel *lblAguarde;

    // The header totals, in the order of their titles ("Total Produtos", "Base Icms", ...).
    QList<QLineEdit *> totais;
    ::StringGrid *StringGrid1;
    QPushButton *btnExcluir;
    QPushButton *btnParcelas;
    QPushButton *btnRetorna;

    void FormShow() override;
    void btnExcluirClick();
    void btnParcelasClick();

    // "Total Produtos" and the rest: the titles of the header totals.
    static QStringList titulosTotais();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // everything: the installments window is opened by its name
    const janelas::Meios m_faces;
    enum class Operacao { Nota, Parcelas, Exclui };
    // Runs one statement and takes its rows; false when it failed (told) or found nothing to go on with.
    bool AcessaBanco(Operacao op);
    // The statement and its rows; `aberta` once it opened. Throws db::DbError.
    bool le(Operacao op, bool &aberta);
    NotaExibida m_nota;
    QString m_retorno;
};
