/*
 * Holds the helpers that the barcode and supplier-code editors share: grid shaping, row copying,
 * code and check-digit handling, price arithmetic, key filtering and small window pieces. The
 * check-digit functions work on a 13-character body followed by its digit. Percentages and
 * wholesale totals are computed in 128-bit integers over Money's raw ten-thousandths, so the
 * intermediate products do not overflow. No state is kept between calls: results are returned, or
 * written to the grids, layouts and pointers that the caller passes in.
 */
#include "catalog/codigos/CodigosComum.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "core/janelas/Formulario.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <limits>

namespace codigos
{
namespace
{
constexpr int AlturaLinha = 22;
// The count includes row 0, the title row, so a new grid offers rows 1 to 6 for data.
constexpr int LinhasIniciais = 7;

void formaGrade(StringGrid &grid, int colunas)
{
    grid.setColCount(colunas);
    grid.setRowCount(LinhasIniciais);
    grid.verticalHeader()->setDefaultSectionSize(AlturaLinha);
    grid.verticalHeader()->setMinimumSectionSize(AlturaLinha);
    grid.horizontalHeader()->setFixedHeight(AlturaLinha);
    TFuncGerais::DesenhaGrid(grid);
}

// Rounds num / den to the nearest integer, halves to even (den > 0).
qint64 divideParaPar(__int128 num, __int128 den)
{
    // Division truncates toward zero and the remainder takes the sign of num, so the remainder is
    // made positive before it is compared with den.
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0)
    {
        r = -r;
    }
    // A tie moves only an odd quotient: with den 1000000, 2500000 stays 2 while 3500000 becomes 4.
    // The direction comes from num because q may be 0, as with -700000, which gives -1.
    if (2 * r > den || (2 * r == den && (q % 2) != 0))
        q += num < 0 ? -1 : 1;
    return qint64(q);
}
} // namespace

void titulosEan(StringGrid *grid)
{
    // The titles must keep the order of ColunaEan, since cells are addressed by those values.
    janelas::montaTitulos(grid, {{" Cód.Barras", 95},
                                 {"Qt.Embalagem", 85},
                                 {" Mult/Div", 63},
                                 {" Tipo Preço", 80},
                                 {"     %", 60},
                                 {" Venda R$", 75},
                                 {"  Atacado", 80},
                                 {" Qt.Atac.", 60},
                                 {" %Desc.Atac.", 80},
                                 {" R$ Atacado", 80},
                                 {" eCommerce", 77}});
}

void montaGradeEan(StringGrid &grid)
{
    // The columns must exist before they get titles, and the code column is widened last because
    // titulosEan sets it to 95.
    formaGrade(grid, ColunasEan);
    titulosEan(&grid);
    // fourteen digits must show whole whatever the font
    grid.setColWidth(EanCodigo, qMax(95, grid.fontMetrics().horizontalAdvance(QStringLiteral("00000000000000")) + 12));
}

void montaGradeFornec(StringGrid &grid)
{
    formaGrade(grid, ColunasFornec);
    janelas::montaTitulos(&grid, {{" Cnpj", 130}, {" Razão Social", 360}, {" Código Fornecedor", 140}});
}

void copiaLinhas(const StringGrid &de, StringGrid &para, int colunas)
{
    // Matching the row count first drops surplus rows in the target. Row 0 is not copied, so the
    // target keeps its own titles.
    para.setRowCount(de.RowCount());
    for (int r = 1; r < de.RowCount(); ++r)
        for (int c = 0; c < colunas; ++c)
            para.setCells(c, r, de.Cells(c, r));
}

int linhaLivre(StringGrid &grid)
{
    for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cells(0, r).isEmpty())
            return r;
    // A full grid of 7 rows grows to 8 and row 7 is returned; a grid with no data row grows to at
    // least 2, giving row 1. The row stays free until its first cell is filled, so asking again
    // before that returns the same one.
    grid.setRowCount(qMax(2, grid.RowCount() + 1));
    return grid.RowCount() - 1;
}

QString ean14(const QString &texto)
{
    return TFuncGerais::ZeroEsquerda(TFuncGerais::So_NumerosT(texto), 14);
}

bool dvConfere(const QString &codigo14)
{
    // For 01234567890128 the body is 0123456789012, and the code passes only if Dv_Ean gives 8 for
    // it.
    const QString c = TFuncGerais::ZeroEsquerda(codigo14, 14);
    return c.left(13) + TFuncGerais::Dv_Ean(c.left(13)) == c;
}

QString geraDv(const QString &codigo)
{
    // The typed number is taken as a body without a check digit: 789 becomes 0000000000789 and the
    // digit is appended. Taking the last 13 characters drops the leading one, which is a zero for
    // short codes.
    const QString corpo = TFuncGerais::ZeroEsquerda(codigo, 14).right(13);
    return corpo + TFuncGerais::Dv_Ean(corpo);
}

QString proximoInterno(const QString &maior)
{
    // The old check digit is left out of the sum: 00000000000128 has the body 12, so the next body
    // is 0000000000013. An empty text counts as 0 and starts the sequence at body 1.
    const QString corpo = TFuncGerais::ZeroEsquerda(QString::number(numeroDe(maior.left(13)) + 1), 13);
    return corpo + TFuncGerais::Dv_Ean(corpo);
}

qint64 numeroDe(const QString &texto)
{
    qint64 n = 0;
    for (QChar c : texto)
    {
        if (c < u'0' || c > u'9')
            continue;
        // The limit leaves room for one more digit up to 9, so the step below cannot overflow; a
        // longer number returns the maximum and still compares as large.
        if (n > (std::numeric_limits<qint64>::max() - 9) / 10)
            return std::numeric_limits<qint64>::max();
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

Money valorDe(const QString &texto)
{
    QString t = TFuncGerais::So_Numerosv(texto);
    t.replace(u',', u'.');
    // Text that cannot be read as a number gives a default Money instead of an error.
    return Money::fromString(t).value_or(Money());
}

Money precoEmbalagem(Money unitario, Money quantidade, Money percentual)
{
    // For 2.50 x 12 less 10 %, v is 30.0000 (raw 300000); 300000 x 100000 / 1000000 is raw 30000,
    // a discount of 3.0000, leaving 27.0000.
    const Money v = unitario * quantidade;
    // v x p / 100 in ten-thousandths: (raw v x raw p) / (10000 x 100)
    const Money desconto = Money::fromRaw(divideParaPar(__int128(v.raw()) * percentual.raw(), __int128(1000000)));
    return v - desconto;
}

QString totalAtacado(Money valor, Money quantidade)
{
    // the exact product has eight decimals; two are shown, halves away from zero as every display does
    const __int128 p = __int128(valor.raw()) * quantidade.raw();
    const __int128 den = 1000000;
    __int128 q = p / den;
    const __int128 r = p % den;
    // Here q counts cents: 1.2250 x 1 gives 122 with a remainder of 500000, a tie that goes up to
    // 1.23. The factor 100 below turns cents back into ten-thousandths.
    if (2 * (r < 0 ? -r : r) >= den)
        q += p < 0 ? -1 : 1;
    return br::formatFloat(FormatoValor, Money::fromRaw(qint64(q) * 100));
}

bool filtraPercentual(const QString &texto, QChar &key)
{
    // The point is converted first so that it also passes the single-comma test. A refused key is
    // nulled but still returns true, as it belongs to typing and must not start the caller's
    // computation.
    if (key == u'.')
        key = u',';
    if (key == QChar(8))
        return true;
    if (key == u',')
    {
        if (texto.contains(u','))
            key = QChar();
        return true;
    }
    if (key >= u'0' && key <= u'9')
    {
        // The text is the one before this key: "12,5" has one decimal and takes another digit,
        // "12,55" has two and refuses it.
        const int virgula = int(texto.indexOf(u','));
        if (virgula >= 0 && texto.size() - virgula - 1 >= 2)
            key = QChar();
        return true;
    }
    return false;
}

QString consultaEan(janelas::Leituras &leituras, janelas::RegistroErros &erros, const QString &codigo)
{
    try
    {
        return leituras.ChecaEanBanco(codigo);
    }
    catch (const db::DbError &e)
    {
        // The failure is logged and turned into an answer text, so callers handle a database error
        // like any other reply.
        const QString texto = janelas::textoErro(e);
        erros.GravaErro(QStringLiteral("Checa EAN em DataModulo1"), texto);
        return QStringLiteral("ERRO Acesso ao Banco ") + texto;
    }
}

QString cnpj14(const QString &texto)
{
    return TFuncGerais::ZeroEsquerda(TFuncGerais::So_NumerosT(texto), 14);
}

QString mascaraPorTipo(const QString &digitos, const QString &tipoId)
{
    const QString d = TFuncGerais::So_NumerosT(digitos);
    // A CPF stored in 14 digits loses its filling zeros: 00012345678901 becomes 12345678901 before
    // it is masked.
    if (tipoId.trimmed() == u"1")
        return TFuncGerais::mascaraCPF(TFuncGerais::ZeroEsquerda(d, 11).right(11));
    return TFuncGerais::mascaraCNPJ(d);
}

void foca(QWidget *w)
{
    if (w && w->isEnabled())
        w->setFocus();
}

QHBoxLayout *criaEspera(QWidget *dono, QLabel *&imagem, QLabel *&rotulo)
{
    imagem = new QLabel(dono);
    imagem->setPixmap(dono->style()->standardIcon(QStyle::SP_BrowserReload).pixmap(24, 24));
    rotulo = new QLabel(QStringLiteral("Acesso ao Banco ..."), dono);
    auto *linha = new QHBoxLayout;
    linha->addWidget(imagem);
    linha->addWidget(rotulo);
    linha->addStretch();
    // The labels start hidden; the returned layout still has to be added to the window by the
    // caller.
    mostraEspera(imagem, rotulo, false);
    return linha;
}

void mostraEspera(QLabel *imagem, QLabel *rotulo, bool mostra)
{
    imagem->setVisible(mostra);
    rotulo->setVisible(mostra);
    // Database work blocks the event loop, so the labels must be painted now. Leaving out user
    // input keeps a key or click from starting another action in the middle of this one.
    if (mostra)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QHBoxLayout *linhaProduto(QWidget *dono, QLabel *&id, QLabel *&descricao, const ProdutoDosCodigos &produto)
{
    id = new QLabel(produto.id, dono);
    descricao = new QLabel(produto.descricao, dono);
    QFont negrito = id->font();
    negrito.setBold(true);
    id->setFont(negrito);
    descricao->setFont(negrito);
    auto *linha = new QHBoxLayout;
    linha->addWidget(id);
    linha->addWidget(descricao, 1);
    return linha;
}

void topoInclusao(QWidget *dono, QVBoxLayout *layout, QPushButton *&consulta, QPushButton *&salvar,
                  QPushButton *&desfaz, QLabel *&instrucao)
{
    auto *botoes = new QHBoxLayout;
    consulta = new QPushButton(QStringLiteral("Consulta Produto"), dono);
    salvar = new QPushButton(QStringLiteral("Gravar"), dono);
    desfaz = new QPushButton(QStringLiteral("Desfazer"), dono);
    for (QPushButton *b : {consulta, salvar, desfaz})
    {
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    layout->addLayout(botoes);
    instrucao = new QLabel(QStringLiteral("Clique em Consulta Produto para Selecionar o Item a Ser Cadastrado"), dono);
    layout->addWidget(instrucao);
}
} // namespace codigos
