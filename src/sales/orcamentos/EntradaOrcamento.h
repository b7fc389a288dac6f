#pragma once

#include "core/Meios.h"
#include "platform/sys/Money.h"

#include <QString>
#include <functional>
#include <memory>

struct SessaoUsuario;

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TCrudPadraoGrid;
class TFormBase;
namespace orcamentos
{
// Where an error of the budget and its query happened, as the error log names it.
inline const QString LocalErro = QStringLiteral("Erro Orcamento ");

class OrcamentosSql;

// An item's total: price times quantity to the ten-thousandth (ties to even), then cut to the cent.
Money totalItem(Money preco, Money qtde);
// An amount as the quotation windows show it ("1.234,50").
QString formataValor(Money valor);
// 14 digits in the CNPJ form, 11 in the CPF form, any other text unchanged.
QString mascaraDocumento(const QString &digitos);
// A typed customer as the quotations store it: its digits ("0" without any), left-padded with zeros to 14.
QString documentoCliente(const janelas::MeiosJanela &m, const QString &texto);
// The connection for a quotation window's statement; the lost-connection notice when it cannot be opened.
bool conectaOrcamentos(TFormBase *janela);
// A read of the quotation windows: a failure says "Erro <tag> Cheque Internet/Firewall" and is logged.
bool leOrcamentos(TFormBase *janela, const QString &local, const QString &tag, const std::function<void()> &passo);
// The customer check: pads the field, looks the customer up, shows the name and the masked document; false
// after "Fornecedor não Cadastrado" (the caller says what follows).
bool checaCliente(TFormBase *janela, OrcamentosSql &dados, const QString &local, QLineEdit *cnpj, QLineEdit *razao);
// The customer look-up: the two fields take its document and name; the focus returns to the document.
void escolheCliente(TFormBase *dono, const janelas::Meios &meios, QLineEdit *cnpj, QLineEdit *razao);
// Every store of the chain (the logged-in list after its empty first entry).
void preencheLojas(QComboBox *cmb, const SessaoUsuario &sessao);

// What the quotation window and its items editor both show and do, held by each: the store, the customer and the
// item entry over the window's grid, the product look-up and the load of a saved quotation. Each window works the
// entry in a flow of its own (the editor writes each item at once, the quotation on saving) and says how a row
// double-clicked is removed.
class EntradaOrcamento
{
public:
    enum Coluna
    {
        ColProd,
        ColDesc,
        ColQtde,
        ColVenda,
        ColTotal,
        ColIdReg
    };

    // Lays the fields out on `janela` over its grid, `extras` beside the store, under `titulo`; `localErro` is the
    // window's error-log place; `meios` the window's, handed to the product look-up.
    EntradaOrcamento(TCrudPadraoGrid *janela, const janelas::Meios &meios, const QString &localErro,
                     const QString &titulo, QWidget *extras, std::function<void(int linha)> removeItem);
    ~EntradaOrcamento();

    Money pTotal;
    int pId_Orca = 0;

    QComboBox *cmb_Loja;
    QLineEdit *edt_CnpjFab;
    QPushButton *btnConsulta;
    QLineEdit *edt_RazaoFab;
    QLineEdit *edt_TotalNota;
    QLineEdit *edt_IdProd;
    QPushButton *btn_ConsProd;
    QLineEdit *edt_DescProd;
    QLineEdit *edt_Qtde;
    QLineEdit *edtValor;
    QLineEdit *edt_TotItem;
    QPushButton *btn_IncItem;

    void edt_IdProdKeyPress(QObject *Sender, QChar &Key);
    void edt_IdProdKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btn_ConsProdClick();
    void edtValorKeyPress(QObject *Sender, QChar &Key);
    void StringGridDblClick();

    // Product query of the typed id (tag "Prod").
    void buscaProduto();
    // Empty grid of 10 rows with its titles.
    void iniciaGrade();
    // pTotal and "Total Orçamento" from the grid's " Total" column.
    void SomaNota();
    // Loads quotation `id` (tag "ConsOrca"); false when it has no row.
    bool carregaOrcamento(int id);
    // The store code of the store list (0 without a choice).
    int codigoLoja() const;
    // Include steps shared by both windows: the checks and the item total; false after the message.
    bool confereItem();
    // Writes the item fields into grid row `r` (a new last row when r is past the end).
    void escreveLinha(int r, const QString &idReg = {});
    int linhaDoProduto(const QString &id) const;
    void limpaItem();

    orcamentos::OrcamentosSql &sql();
    const QString local; // error-log place of the window

private:
    TCrudPadraoGrid *m_janela;
    const janelas::Meios m_meios;
    std::function<void(int)> m_removeItem;
    std::unique_ptr<orcamentos::OrcamentosSql> m_dados;
};
} // namespace orcamentos
