#pragma once

#include "platform/sys/Money.h"

#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class StringGrid;
namespace janelas
{
class Leituras;
class RegistroErros;
}

// What the barcode and supplier-code editors share: the two grids as the product windows keep them, the barcode
// check digit and the package price arithmetic.
namespace codigos
{
// Columns of the barcode grid.
enum ColunaEan
{
    EanCodigo,
    EanQtdEmb,
    EanMultDiv,
    EanTipoPreco,
    EanPercentual,
    EanVenda,
    EanAtacado,
    EanQtdAtac,
    EanDescAtac,
    EanVendaAtac,
    EanEcommerce,
    ColunasEan
};

// Columns of the supplier-code grid.
enum ColunaFornec
{
    FornecCnpj,
    FornecRazao,
    FornecCodigo,
    ColunasFornec
};

// Cell texts of the barcode grid.
inline const QString Multiplica = QStringLiteral(" Multiplica");
inline const QString Divide = QStringLiteral(" Divide");
inline const QString Proporc = QStringLiteral(" Proporc.");
inline const QString Proporcional = QStringLiteral(" Proporcional"); // as the product windows write it
inline const QString Desconto = QStringLiteral(" Desconto");
inline const QString NaoVende = QStringLiteral(" Não Vende");
inline const QString Sim = QStringLiteral("       Sim");
inline const QString Nao = QStringLiteral("       Não");

inline const QString FormatoValor = QStringLiteral("###,###,##0.00");
// Internal codes are the codes below this one.
inline const QString LimiteInterno = QStringLiteral("00000000888888");
// Below this number a wrong check digit may be generated instead.
inline constexpr qint64 LimiteGeraDv = 8888888;

// The barcode grid's headers and widths, as every product window shows them.
void titulosEan(StringGrid *grid);
// The editors' grids: headers, widths, one fixed row, 7 rows of 22 pixels.
void montaGradeEan(StringGrid &grid);
void montaGradeFornec(StringGrid &grid);
// Row count and the cells of every row from row 1, as the callers copy a grid into an editor and back.
void copiaLinhas(const StringGrid &de, StringGrid &para, int colunas);
// The first row from row 1 whose first cell is empty; the grid grows by one row when there is none.
int linhaLivre(StringGrid &grid);

// The text's digits zero-filled on the left to 14 ("0" when there are none).
QString ean14(const QString &texto);
// The code zero-filled to 14 ends in the check digit of its first 13 characters.
bool dvConfere(const QString &codigo14);
// The code zero-filled to 14: its last 13 characters followed by their check digit.
QString geraDv(const QString &codigo);
// The internal code after `maior`: its first 13 characters plus 1, zero-filled to 13, and the check digit.
QString proximoInterno(const QString &maior);
// The number formed by the text's digits (0 when none; saturates on overflow).
qint64 numeroDe(const QString &texto);

// A typed number: non-numeric characters dropped, decimal comma.
Money valorDe(const QString &texto);
// Price of a package of `quantidade` units less `percentual` %: unit x quantity, then less the percentage,
// each step rounded to four decimals, halves to even.
Money precoEmbalagem(Money unitario, Money quantidade, Money percentual);
// `valor` x `quantidade` shown with two decimals, rounded once from the exact product.
QString totalAtacado(Money valor, Money quantidade);

// The key filter of the percentage boxes: digits, comma, point (as a comma) and backspace are typed, one comma,
// two decimals. False when the key is no such key: the caller runs its box's computation and swallows it.
bool filtraPercentual(const QString &texto, QChar &key);

// The barcode table's answer on a code (the module's ChecaEanBanco): "EAN Não Encontrado", "EAN Já Existente" or
// "ERRO Acesso ao Banco " and the database's text, also when the connection cannot be opened.
QString consultaEan(janelas::Leituras &leituras, janelas::RegistroErros &erros, const QString &codigo);

// A CNPJ or CPF as the editors store it: digits zero-filled to 14.
QString cnpj14(const QString &texto);
// A registry number masked by its kind: "1" a person (CPF), anything else a company (CNPJ).
QString mascaraPorTipo(const QString &digitos, const QString &tipoId);

// Focus to a box only when it can take it.
void foca(QWidget *w);

// Window pieces of the editors.
// The wait picture and its label "Acesso ao Banco ...", hidden.
QHBoxLayout *criaEspera(QWidget *dono, QLabel *&imagem, QLabel *&rotulo);
// Shows or hides them; showing lets the window repaint before the database work.
void mostraEspera(QLabel *imagem, QLabel *rotulo, bool mostra);
// The product the code editors work on, as the window that opens one hands it over.
struct ProdutoDosCodigos
{
    QString id, descricao;
    Money vendaPadrao; // the standard unit price (barcodes)
    bool ecommerce = false; // exported to the web shop (barcodes of an existing product)
};
// The product the table editors work on, in bold: its id and description.
QHBoxLayout *linhaProduto(QWidget *dono, QLabel *&id, QLabel *&descricao, const ProdutoDosCodigos &produto);
// The quick adders' top: "Consulta Produto", "Gravar", "Desfazer" and the instruction under them.
void topoInclusao(QWidget *dono, QVBoxLayout *layout, QPushButton *&consulta, QPushButton *&salvar,
                  QPushButton *&desfaz, QLabel *&instrucao);
} // namespace codigos
