/*
 * Lists what one operator registered on a date, coupon by coupon, with the sum of the coupons not
 * cancelled. The shared base class fills the operator picker, checks the fields, selects the
 * operator's lines and turns them into grid rows. Each of the two windows supplies the lines and a
 * function that decodes line i into a LinhaMov, one by column positions in the terminal's file,
 * the other from the fields of the stored records. The picker must be loaded through
 * edt_PdvKeyPress before a query can pass the check.
 */
#include "pos/relatorios/frm_ConsMovOp.h"

#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/consultas/frm_ConsCupons.h"
#include "pos/recepcao/ArquivoCupons.h"
#include "pos/relatorios/MovimentoPdv.h"
#include "pos/relatorios/dados/OperadoresSql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace relatorios
{
const QString SemMovimentoOperador = QStringLiteral("Não Achei Movimento do Operador na Data");
}

using fontes::col;
using fontes::mascara;

namespace
{
// The `celulas` that both windows build for header and item lines follow this column order.
const std::initializer_list<janelas::ColunaGrade> ColunasMovOp{{" Tipo", 45}, {" Desc_Tipo", 100}, {" Descrição", 290},
                                                              {" Ean", 110},  {" Qtde", 90},       {" Total", 90}};

QString descTipo(const QString &tipo)
{
    if (tipo == u"V")
        return QStringLiteral("Venda Item");
    if (tipo == u"C")
        return QStringLiteral("Canc Item");
    // Whatever is neither V nor C is named a discount, so callers must let ehItem pass the type
    // first.
    return QStringLiteral("Desconto Item");
}
bool ehItem(const QString &tipo)
{
    return tipo == u"V" || tipo == u"C" || tipo == u"D";
}
} // namespace

// Adds the picker below the fields of the base window. FormCreate is left to each window's own
// constructor, which calls it last, once its object name is set.
TfrmConsOperador::TfrmConsOperador(const QString &titulo, const QString &botao,
                                   std::initializer_list<janelas::ColunaGrade> colunas, int linhas, QWidget *parent,
                                   const janelas::Com<janelas::Leituras> &m)
    : TfrmConsultaPdv(titulo, botao, colunas, linhas, parent, m)
{
    cbOperador = new QComboBox(this);
    cbOperador->setObjectName(QStringLiteral("cbOperador"));
    // Stays disabled until the names of a store have been read; each query disables it again in
    // `selecao`.
    cbOperador->setEnabled(false);
    m_campos->addWidget(new QLabel(QStringLiteral("Escolha o  Operador"), this), 2, 0);
    m_campos->addWidget(cbOperador, 2, 1, 1, 3);
    // the picker also answers Enter in the total field, as the terminal's own does
    connect(edt_Tot, &QLineEdit::returnPressed, this, [this] { edt_PdvKeyPress(); });
}

void TfrmConsOperador::edt_PdvKeyPress()
{
    const QString loja = pos::lojaEscolhida(cb_Lojas);
    if (loja.isEmpty())
    {
        // no store, no operators to list
        Mensagem(QStringLiteral("Selecione a Loja"), QStringLiteral("Loja"));
        cb_Lojas->setFocus();
        return;
    }
    fontes::entraPdv(edt_Pdv);
    const QString semAcesso = QStringLiteral("Não foi Possível Acessar o Banco de Dados Operadores");
    // Two outcomes are kept apart: passoLista returns false when the read failed and has told it
    // already, while a read that worked but found no operator leaves `nomes` empty and is told
    // below.
    std::optional<QStringList> nomes;
    if (!passoLista(semAcesso, {},
                    [&] { nomes = pos::relatorios::operadores::nomes(m_faces.leituras, pos::idLjUsuPdv(loja)); }))
        return;
    if (!nomes)
    {
        Mensagem(semAcesso);
        return;
    }
    cbOperador->clear();
    // Names are padded on the left to three characters, so "7" is listed as "007"; longer ones
    // stay whole and blank ones are left out. The padded text is also what chave() builds the
    // search key from.
    for (const QString &nome : std::as_const(*nomes))
        if (!nome.trimmed().isEmpty())
            cbOperador->addItem(nome.trimmed().rightJustified(3, u'0'));
    cbOperador->setEnabled(true);
    cbOperador->setFocus();
}

bool TfrmConsOperador::passoLista(const QString &texto, const QString &titulo, const std::function<void()> &passo)
{
    // the central module logs the failure itself; the window only tells it, then the database's text
    return janelas::passoBanco(this,
                               {.local = {},
                                .texto = texto,
                                .titulo = titulo,
                                .tituloDetalhe = QStringLiteral("Err"),
                                .registra = false,
                                .desconecta = false},
                               passo);
}

std::optional<fontes::Fonte> TfrmConsOperador::checaOperador(bool local)
{
    fontes::Passos passos{.local = local};
    // The operator test is handed to the common check as one of its steps; returning false there
    // refuses the query after the message.
    passos.aposData = [this]
    {
        if (cbOperador->currentIndex() >= 0 && !cbOperador->currentText().trimmed().isEmpty())
            return true;
        Mensagem(QStringLiteral("Informe o Operador"));
        return false;
    };
    return checa(passos);
}

// Finds the indexes of the operator's lines and sizes the grid for them. One line or none counts
// as no movement: the message is shown here, but the list is still returned, so the caller has to
// repeat the size test before going on.
QList<qsizetype> TfrmConsOperador::selecao(const QStringList &linhas)
{
    cbOperador->setEnabled(false);
    const QList<qsizetype> sel = relatorios::cuponsDoOperador(linhas, chave());
    if (sel.size() <= 1)
        Mensagem(relatorios::SemMovimentoOperador);
    else
        StringGrid1->setRowCount(int(sel.size()) + 1);
    return sel;
}

QString TfrmConsOperador::chave() const
{
    return relatorios::chaveOperador(cbOperador->currentText());
}

// A missing file is told here, yet the result is returned as it came, so the caller must test it
// before use.
std::optional<QStringList> TfrmConsOperador::arquivoCupons(const fontes::Fonte &f)
{
    bool faltou = false;
    auto linhas = fontes::leArquivo(this, f.pasta(), recepcao::nomeCupons(f.data, f.pdv), &faltou);
    if (faltou)
        Mensagem(QStringLiteral("Não Encontrei o Arquivo de Cupons na Rede Local"), QStringLiteral("Cupom"));
    return linhas;
}

// Walks the selected lines in order and calls `le` once for each. The decoder may therefore keep
// state from one line to the next, as the global window does. Rows are gathered first and written
// to the grid in one go.
void TfrmConsOperador::mostraMovimento(const QStringList &linhas, const std::function<LinhaMov(qsizetype)> &le)
{
    const QList<qsizetype> sel = selecao(linhas);
    if (sel.size() <= 1)
        return;
    QList<QStringList> grade;
    // Kept from a header until the total line of the same coupon, which shows this amount and not
    // one of its own; a header must therefore come before its total.
    QString valorCupom;
    Money soma;
    for (qsizetype i : sel)
    {
        const LinhaMov m = le(i);
        switch (m.tipo)
        {
        case LinhaMov::Cabecalho:
            valorCupom = m.valor;
            // A cancelled coupon is listed like the others but left out of the sum: headers of
            // 50,00, a cancelled 20,00 and 30,00 give 80,00.
            grade.append(m.celulas);
            if (!m.cancelado)
                soma += fontes::valor(valorCupom);
            break;
        case LinhaMov::Total:
            grade.append(consultas::linhaTotal(mascara(valorCupom)));
            break;
        case LinhaMov::Troco:
            grade.append(consultas::linhaTroco(mascara(m.valor)));
            // The change line closes a coupon, so the separator row is added right after it.
            grade.append(consultas::linhaSeparador());
            break;
        case LinhaMov::Pagamento:
            grade.append(consultas::linhaPagamento(m.descricao, mascara(m.valor)));
            break;
        case LinhaMov::Item:
            grade.append(m.celulas);
            break;
        case LinhaMov::Outra:
            // A line of no known kind still takes an empty row, so nothing selected disappears
            // without a trace.
            grade.append(QStringList());
            break;
        }
    }
    fontes::enche(StringGrid1, 1, grade);
    edt_Tot->setText(mascara(soma));
}

TfrmConsMovOp::TfrmConsMovOp(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TfrmConsOperador(QStringLiteral("Consulta Movimento por Operador na Data - Rotina Local"),
                       QStringLiteral("Consulta Operador"), ColunasMovOp, 9, parent, m)
{
    setObjectName(QStringLiteral("frmConsMovOp"));
    FormCreate();
}

TfrmConsMovOp::~TfrmConsMovOp() = default;

void TfrmConsMovOp::Btc1Click()
{
    const auto f = checaOperador(true);
    if (!f)
        return;
    limpaGrade();
    const auto linhas = arquivoCupons(*f);
    if (!linhas)
        return;
    // The decoder holds `linhas` by reference, which is enough because mostraMovimento calls it
    // before returning.
    mostraMovimento(*linhas,
                    [&](qsizetype i)
                    {
                        const QString &l = (*linhas)[i];
                        // `col` counts from 1 and includes both ends: 1 to 4 is the line's
                        // indicator and 5 to 5 its one-letter type.
                        const QString ind = col(l, 1, 4);
                        const QString tipo = col(l, 5, 5);
                        LinhaMov m;
                        // The header is recognised by its type letter and tested first; the
                        // indicators 9997, 9999 and 9998 come next, and the item types last. A
                        // line that fits none keeps LinhaMov's initial type.
                        if (tipo == u"H")
                        {
                            m.tipo = LinhaMov::Cabecalho;
                            m.valor = col(l, 88, 97);
                            // The header itself says whether the coupon was cancelled, in the
                            // three columns just before its value.
                            m.cancelado = col(l, 85, 87) == u"CAN";
                            m.celulas = {QStringLiteral("H"), QStringLiteral("Cabeçalho"),
                                         QStringLiteral("Cp:") + col(l, 6, 14) + QStringLiteral("  Hr: ") +
                                             col(l, 29, 36)};
                        }
                        else if (ind == u"9997")
                            m.tipo = LinhaMov::Total;
                        else if (ind == u"9999")
                        {
                            m.tipo = LinhaMov::Troco;
                            m.valor = col(l, 26, 35);
                        }
                        else if (ind == u"9998")
                        {
                            m.tipo = LinhaMov::Pagamento;
                            m.descricao = col(l, 9, 25).trimmed();
                            m.valor = col(l, 26, 35);
                        }
                        else if (ehItem(tipo))
                        {
                            m.tipo = LinhaMov::Item;
                            // The quantity comes later in the line than the total, 70 to 79
                            // against 60 to 69, but stands before it in the grid.
                            m.celulas = {tipo,
                                         descTipo(tipo),
                                         col(l, 20, 59).trimmed(),
                                         col(l, 6, 19).trimmed(),
                                         mascara(col(l, 70, 79)),
                                         mascara(col(l, 60, 69))};
                        }
                        return m;
                    });
}

TfrmConsMovOpG::TfrmConsMovOpG(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TfrmConsOperador(QStringLiteral("Consulta Movimento por Operador - Rotina Global, todas as lojas"),
                       QStringLiteral("Consulta Operador"), ColunasMovOp, 9, parent, m)
{
    setObjectName(QStringLiteral("frmConsMovOpG"));
    FormCreate();
}

TfrmConsMovOpG::~TfrmConsMovOpG() = default;

void TfrmConsMovOpG::Btc1Click()
{
    const auto f = checaOperador(false);
    if (!f)
        return;
    limpaGrade();
    QStringList registros;
    // `linhas` and `registros` run in parallel: the operator's lines are selected by index in the
    // first and decoded from the same index in the second, so neither may be filtered or sorted
    // alone.
    const auto linhas = fontes::leCupons(this, m_faces.leituras, f->codigo, f->data, f->pdv, &registros);
    if (!linhas)
        return;
    // Lives outside the decoder so that the state read from a coupon's header still holds for the
    // item lines that follow it.
    bool cancelado = false;
    mostraMovimento(*linhas,
                    [&](qsizetype i)
                    {
                        const QString &r = registros[i];
                        const QString ind = fontes::campo(r, 8);
                        LinhaMov m;
                        if (ind == u"0000")
                        {
                            // Set again at each header, so a cancelled coupon does not mark the
                            // next one.
                            cancelado = fontes::campo(r, 9) == u"C";
                            m.tipo = LinhaMov::Cabecalho;
                            m.valor = fontes::campo(r, 4);
                            m.cancelado = cancelado;
                            m.celulas = {QStringLiteral("H"), QStringLiteral("Cabeçalho"),
                                         QStringLiteral("Cp:") + fontes::campo(r, 10) + QStringLiteral("  Hr: ") +
                                             fontes::campo(r, 2)};
                        }
                        else if (ind == u"9997")
                            m.tipo = LinhaMov::Total;
                        else if (ind == u"9999")
                        {
                            // the change value where the terminal writes it, as the local window shows it
                            m.tipo = LinhaMov::Troco;
                            // Columns 26 to 35 are those the local window uses for change, taken
                            // from the raw line because the record's fields are not used for it.
                            m.valor = col((*linhas)[i], 26, 35);
                        }
                        else if (ind == u"9998")
                        {
                            m.tipo = LinhaMov::Pagamento;
                            m.descricao = fontes::campo(r, 15);
                            m.valor = fontes::campo(r, 16);
                        }
                        else if (const QString tipo = fontes::campo(r, 17); ehItem(tipo))
                        {
                            m.tipo = LinhaMov::Item;
                            m.celulas = {tipo,
                                         tipo == u"C" && cancelado ? QStringLiteral("Cupom CANCELADO") : descTipo(tipo),
                                         fontes::campo(r, 12),
                                         fontes::campo(r, 11),
                                         mascara(fontes::campo(r, 13)),
                                         mascara(fontes::campo(r, 14))};
                        }
                        return m;
                    });
}
