/*
 * Lists the coupon lines of one product in a store's coupon files over a range of days, sorted by
 * operator, with their sum. leProduto, reached from the typed id or from the look-up, fills
 * pMatriz_Ean; Btc1Click picks lines by those barcodes, so the product has to be loaded before the
 * query. The operator appears only on a coupon's closing line. Rows are therefore gathered in
 * memory, completed when their coupon closes, sorted, and only then written to the grid.
 */
#include "pos/consultas/frm_ConsProdOp.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/consultas/dados/ConsultasSql.h"
#include "pos/fontes/FontesPdv.h"
#include "pos/recepcao/RecepcaoPdv.h"
#include "registries/janelas/Consulta.h"

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
// The row count the grid starts with and is cleared back to before a query.
constexpr int LinhasProdOp = 12;

// The inverted text has the year first in two digits, so "240315" becomes "20240315", that is 15
// March 2024. Years are therefore read as 2000 to 2099. Text that does not parse gives an invalid
// date, which keeps the day loop in Btc1Click from running.
QDate dataDe(const QString &texto)
{
    const QString inv = TFuncGerais::StrToDataInv(texto);
    return QDate::fromString(QStringLiteral("20") + inv, QStringLiteral("yyyyMMdd"));
}
// Anything but V and C reads as a discount; Btc1Click passes only V, C or D.
QString tipoTexto(const QString &tipo)
{
    if (tipo == u"V")
        return QStringLiteral("Venda");
    if (tipo == u"C")
        return QStringLiteral("Canc");
    return QStringLiteral("Desconto");
}
} // namespace

using fontes::col;

TfrmConsProdOp::TfrmConsProdOp(QWidget *parent, const janelas::Meios &m) : TFormBase(parent, m), m_faces(m)
{
    setObjectName(QStringLiteral("frmConsProdOp"));
    setWindowTitle(QStringLiteral("Consulta Venda de Produtos p/Operador - Rotina Local"));
    resize(880, 600);
    cb_Lojas = new QComboBox(this);
    edtDataIni = new QLineEdit(this);
    edtDataFim = new QLineEdit(this);
    edt_IdProd = new QLineEdit(this);
    setMaxLength(edt_IdProd, 8);
    // Needed for F2 in this field to reach eventFilter.
    edt_IdProd->installEventFilter(this);
    btn_ConsProd = new QPushButton(QStringLiteral("F2"), this);
    edt_DescProd = new QLineEdit(this);
    edtEan = new QLineEdit(this);
    edt_Gravacao = new QLineEdit(this);
    edt_Tot = new QLineEdit(this);
    for (QLineEdit *e : {edt_DescProd, edtEan, edt_Gravacao, edt_Tot})
        e->setReadOnly(true);
    edt_Tot->setAlignment(Qt::AlignRight);
    memoTrab = new QPlainTextEdit(this);
    memoTrab->hide();
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(8);
    StringGrid1->setFixedCols(1);
    StringGrid1->setRowCount(LinhasProdOp);
    pos::desenhaGrade(StringGrid1);
    janelas::montaTitulos(StringGrid1, {{" Pdv", 60},
                                        {" Cupom", 80},
                                        {" Data", 80},
                                        {" Tipo", 70},
                                        {" Operador", 220},
                                        {" Ean", 100},
                                        {" Qtde", 70},
                                        {" Total", 80}});
    StringGrid1->verticalHeader()->setDefaultSectionSize(22);
    Btc1 = new QPushButton(QStringLiteral("Consulta"), this);
    Btc3 = new QPushButton(QStringLiteral("Retorna"), this);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Selecione a Loja"), this), 0, 0);
    g->addWidget(cb_Lojas, 0, 1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial"), this), 1, 0);
    g->addWidget(edtDataIni, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("DataFinal"), this), 1, 2);
    g->addWidget(edtDataFim, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Id Produto"), this), 2, 0);
    g->addWidget(edt_IdProd, 2, 1);
    g->addWidget(btn_ConsProd, 2, 2);
    g->addWidget(edt_DescProd, 2, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Ean"), this), 3, 0);
    g->addWidget(edtEan, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Local Gravação"), this), 4, 0);
    g->addWidget(edt_Gravacao, 4, 1, 1, 4);
    g->setColumnStretch(3, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(QStringLiteral("Total Lido"), this));
    botoes->addWidget(edt_Tot);
    botoes->addStretch();
    botoes->addWidget(Btc1);
    botoes->addWidget(Btc3);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addWidget(StringGrid1, 1);
    raiz->addLayout(botoes);
    raiz->addWidget(memoTrab);

    connect(edtDataIni, &QLineEdit::returnPressed, this, [this] { fontes::entraData(this, edtDataIni); });
    connect(edtDataFim, &QLineEdit::returnPressed, this, [this] { fontes::entraData(this, edtDataFim); });
    connect(edt_IdProd, &QLineEdit::returnPressed, this, [this] { edt_IdProdKeyPress(); });
    connect(btn_ConsProd, &QPushButton::clicked, this, [this] { btn_ConsProdClick(); });
    connect(Btc1, &QPushButton::clicked, this, [this] { Btc1Click(); });
    connect(Btc3, &QPushButton::clicked, this, [this] { close(); });
    FormCreate();
}

TfrmConsProdOp::~TfrmConsProdOp() = default;

void TfrmConsProdOp::closeEvent(QCloseEvent *event)
{
    pos::fechaJanela(this, meios().banco);
    TFormBase::closeEvent(event);
}

// F2 released in the product field does the same as the button beside it. The event still goes on
// to the base class, so the field's normal key handling is kept.
bool TfrmConsProdOp::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == edt_IdProd && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2)
        btn_ConsProdClick();
    return TFormBase::eventFilter(obj, event);
}

void TfrmConsProdOp::FormShow()
{
    pos::preencheLojas(cb_Lojas, meios().sessao);
}

// The look-up already brings the description and one barcode, but leProduto still has to run, as
// it loads the full barcode list the query matches against. When nothing is chosen, the fields and
// the list stay as they were.
void TfrmConsProdOp::btn_ConsProdClick()
{
    const auto p = consulta::abrePorNome<consulta::ProdutoConsultado>(QStringLiteral("TfrmConsProd"), this, m_faces).linha;
    if (!p)
        return;
    const QString digitos = QString::number(p->id);
    edt_IdProd->setText(digitos);
    edt_DescProd->setText(p->descricao);
    edtEan->setText(p->ean);
    leProduto(digitos);
}

void TfrmConsProdOp::edt_IdProdKeyPress()
{
    if (edt_IdProd->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Produto ou F2"));
        return;
    }
    leProduto(edt_IdProd->text().trimmed());
}

// Clears the barcode list before anything can fail, so a failed read never leaves the previous
// product's barcodes behind. With the list empty, Btc1Click finds no matching line.
bool TfrmConsProdOp::leProduto(const QString &id)
{
    pMatriz_Ean.clear();
    bool ok = false;
    // An empty text or a number too large for 64 bits leaves ok false, and the method ends before
    // the database is used.
    const qlonglong numero = TFuncGerais::So_NumerosT(id).toLongLong(&ok);
    if (!ok)
    {
        Mensagem(QStringLiteral("Erro de Conexão c/ Banco, Cheque a Internet"));
        return false;
    }
    janelas::conecta(this);
    // the window only tells the failure, with the database's words, and keeps its connection
    const auto falha = [](const db::DbError &e) -> janelas::Falha
    {
        return {.local = {},
                .texto = QStringLiteral("Erro de Leitura Prd ") + QString::fromUtf8(e.what()),
                .titulo = {},
                .registra = false,
                .desconecta = false};
    };
    // Tells two outcomes apart: a failed read returns false from the step below, while a read that
    // worked but found no product leaves p empty.
    std::optional<pos::consultas::ProdutoEans> p;
    if (!janelas::passoBancoPorErro(this, falha,
                                    [&] { p = pos::consultas::produtoComEans(meios().banco.conexao(), numero); }))
        return false;
    if (!p)
    {
        edt_IdProd->clear();
        Mensagem(QStringLiteral("Produto Não Encontrado"));
        edt_IdProd->setFocus();
        return false;
    }
    edt_DescProd->setText(p->descricao);
    edtEan->setText(p->ean);
    // The full list is kept for matching, although edtEan shows a single barcode.
    pMatriz_Ean = p->eans;
    return true;
}

// Checks the fields one by one, stopping at the first that fails, then goes through days, files
// and lines in that order. The grid gets its rows after the last file, so a read that fails midway
// shows no partial list.
void TfrmConsProdOp::Btc1Click()
{
    const QString codigo = pos::lojaEscolhida(cb_Lojas);
    if (codigo.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione a Loja"), QStringLiteral("Loja"));
        cb_Lojas->setFocus();
        return;
    }
    if (!meios().acessos.ChecaUsuLoja(codigo))
    {
        Mensagem(pos::semPermissao(codigo), QStringLiteral("Seleção de Loja"));
        return;
    }
    if (edt_IdProd->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Produto ou F2"));
        return;
    }
    // Six characters or fewer count as no date; the same limit holds for the final date.
    if (edtDataIni->text().trimmed().size() <= 6)
    {
        Mensagem(QStringLiteral("Informe a Data Inicial"));
        return;
    }
    if (edtDataFim->text().trimmed().size() <= 6)
    {
        Mensagem(QStringLiteral("Informe a Data Final"));
        return;
    }
    // With the year first, text order is date order: "240131" comes before "240201", while the
    // day-first forms would compare the other way round.
    const QString ini = TFuncGerais::StrToDataInv(edtDataIni->text());
    const QString fim = TFuncGerais::StrToDataInv(edtDataFim->text());
    if (ini > fim)
    {
        Mensagem(QStringLiteral("Data Inicial maior que Final"));
        return;
    }
    // The null entries stand for the date and terminal fields, which this window does not have in
    // that form: it has two dates and reads all terminals.
    const auto f = fontes::checa(this, m_faces.leituras, {cb_Lojas, nullptr, nullptr, edt_Gravacao},
                                 {.pdv = fontes::Passos::Pdv::Nenhum, .pdvLoja = false});
    if (!f)
        return;
    pCnpj_Loja = f->cnpj;
    pLeitura = f->leitura;
    pGravacao = f->gravacao;
    // a barcode listed twice by the look-up counts once
    const QSet<QString> eans(pMatriz_Ean.cbegin(), pMatriz_Ean.cend());

    fontes::limpa(StringGrid1, LinhasProdOp);
    // The operator is held apart from the cells because it arrives later than the rest of the row
    // and is also the sort key.
    struct Linha
    {
        QStringList celulas;
        QString operador;
    };
    QList<Linha> linhas;
    Money soma;
    // Both end dates are included, and one date given twice reads that single day.
    for (QDate d = dataDe(edtDataIni->text()); d.isValid() && d <= dataDe(edtDataFim->text()); d = d.addDays(1))
    {
        const QString data = d.toString(QStringLiteral("yyMMdd"));
        QStringList arquivos = fontes::listaPasta(recepcao::pastaDoDia(f->gravacao, data),
                                                  QStringLiteral("Cupons_") + data);
        for (const QString &caminho : arquivos)
        {
            const QString nome = QFileInfo(caminho).fileName();
            bool faltou = false;
            const auto texto = fontes::leArquivo(this, QFileInfo(caminho).path(), nome, &faltou);
            // A day's file that has gone missing is passed over, while any other failed read ends
            // the whole query.
            if (faltou)
                continue;
            if (!texto)
                return;
            // Counting from 0, "Cupons_" takes positions 0-6, the date 7-12, one separator 13 and
            // the terminal 14-16.
            const QString pdv = nome.mid(14, 3);
            const QString dataCurta = recepcao::dataCurta(nome.mid(7, 6));
            QString cupom;
            // Index in linhas of the first row of the coupon being read, or -1 while it has none.
            // It starts afresh for each file, so rows of a coupon with no closing line there
            // cannot take an operator from the next file.
            qsizetype primeira = -1;
            for (const QString &l : *texto)
            {
                // Views avoid building strings for each line read; text is copied when a line gets
                // as far as the barcode test.
                const QStringView v(l);
                const QStringView ind = v.left(4);
                const QStringView tipo = v.mid(4, 1);
                // The number read from the header serves the rows that follow, up to the next
                // header.
                if (tipo == u"H")
                    cupom = col(l, 62, 70);
                else if (ind == u"9999")
                {
                    // Rows from primeira to the end belong to the coupon now closing. If five rows
                    // were there before and this coupon added two, primeira is 5 and rows 5 and 6
                    // get the operator.
                    if (primeira >= 0)
                        for (qsizetype i = primeira; i < linhas.size(); ++i)
                            linhas[i].operador = fontes::aposMarca(l, QStringLiteral("Op."), 27);
                    primeira = -1;
                }
                else if (ind.size() == 4 && ind > u"0000" && ind < u"9990" &&
                         (tipo == u"V" || tipo == u"C" || tipo == u"D") &&
                         eans.contains(v.mid(5, 14).trimmed().toString()))
                {
                    // Set before the append, so the current size is the index the new row will
                    // get.
                    if (primeira < 0)
                        primeira = linhas.size();
                    linhas.append({{pdv, cupom, dataCurta, tipoTexto(col(l, 5, 5)), QString(), col(l, 6, 19).trimmed(),
                                    fontes::mascara(col(l, 70, 79)), fontes::mascara(col(l, 80, 89))},
                                   {}});
                    soma += fontes::valor(col(l, 80, 89));
                }
            }
        }
    }
    // every row sorted by operator, rows still without one after them
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const Linha &a, const Linha &b)
                     {
                         // When just one of the two rows has an operator, that row goes first;
                         // plain text order would put the empty name ahead. Rows of the same
                         // operator keep their reading order, by day, file and line, because the
                         // sort is stable.
                         if (a.operador.isEmpty() != b.operador.isEmpty())
                             return b.operador.isEmpty();
                         return a.operador < b.operador;
                     });
    QList<QStringList> grade;
    grade.reserve(linhas.size());
    for (Linha &l : linhas)
    {
        // Fills the cell left empty when the row was made. It must come before the move, which
        // empties the row's cells.
        l.celulas[4] = l.operador;
        grade.append(std::move(l.celulas));
    }
    fontes::enche(StringGrid1, 1, grade);
    edt_Tot->setText(fontes::mascara(soma));
}
