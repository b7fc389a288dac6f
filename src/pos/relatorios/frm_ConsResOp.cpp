/*
 * Two enquiry windows sum what one operator took per tender at a terminal on a date, one from the
 * terminal's coupon file and one from the coupon lines kept in the database. Both Btc1Click
 * handlers take the same path: checaOperador() gives store, date and terminal, the lines are read,
 * chave() selects the operator's part, and the result goes to StringGrid1 and its sum to edt_Tot.
 * A step that fails ends the run before the grid is filled. Once coupons of the operator are
 * found, Btc1 is disabled.
 */
#include "pos/relatorios/frm_ConsResOp.h"

#include "platform/ui/StringGrid.h"
#include "pos/relatorios/dados/OperadoresSql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using fontes::mascara;

namespace
{
const std::initializer_list<janelas::ColunaGrade> ColunasResOp{{" Tipo", 80}, {" Desc_Tipo", 270}, {" Valor", 120}};

void rotuloResumo(TfrmConsOperador *w, QGridLayout *campos)
{
    auto *l = new QLabel(QStringLiteral("Resumo"), w);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    campos->addWidget(l, 0, 4);
}
} // namespace

TfrmConsResOp::TfrmConsResOp(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TfrmConsOperador(QStringLiteral("Consulta Resumo por Operador na Data - Rotina Local"),
                       QStringLiteral("Consulta Resumo"), ColunasResOp, 9, parent, m)
{
    setObjectName(QStringLiteral("frmConsResOp"));
    rotuloResumo(this, m_campos);
    FormCreate();
}

TfrmConsResOp::~TfrmConsResOp() = default;

void TfrmConsResOp::Btc1Click()
{
    const auto f = checaOperador(true);
    if (!f)
        return;
    limpaGrade();
    // juntaFinalizadora() adds into this member list, so entries left from an earlier run would be
    // counted again.
    Reg_Fin.clear();
    const auto linhas = arquivoCupons(*f);
    if (!linhas)
        return;
    cbOperador->setEnabled(false);
    const QList<qsizetype> sel = relatorios::cuponsDoOperador(*linhas, chave());
    if (sel.isEmpty())
    {
        Mensagem(relatorios::SemMovimentoOperador);
        return;
    }
    for (qsizetype i : sel)
        relatorios::juntaFinalizadora(Reg_Fin, (*linhas)[i]);
    Btc1->setEnabled(false);
    // The change comes off after the loop because the deduction works on the tenders of all the
    // coupons together.
    relatorios::descontaTroco(Reg_Fin);
    QList<QStringList> grade;
    Money total;
    for (const relatorios::RegFin &r : std::as_const(Reg_Fin))
    {
        // The entry "000" stays out of both the grid and the total.
        if (r.INDICE == u"000")
            continue;
        grade.append({r.INDICE, r.DESCR, mascara(r.VL_FIN)});
        total += r.VL_FIN;
    }
    // The codes are compared as text, which equals numeric order only while they have the same
    // width.
    std::stable_sort(grade.begin(), grade.end(),
                     [](const QStringList &a, const QStringList &b) { return a.first() < b.first(); });
    fontes::enche(StringGrid1, 1, grade);
    edt_Tot->setText(mascara(total));
}

TfrmConsResOpG::TfrmConsResOpG(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TfrmConsOperador(QStringLiteral("Consulta Resumo por Operador  - Rotina Global, todas as lojas"),
                       QStringLiteral("Consulta Resumo"), ColunasResOp, 10, parent, m)
{
    setObjectName(QStringLiteral("frmConsResOpG"));
    rotuloResumo(this, m_campos);
    FormCreate();
}

TfrmConsResOpG::~TfrmConsResOpG() = default;

void TfrmConsResOpG::Btc1Click()
{
    const auto f = checaOperador(false);
    if (!f)
        return;
    // the store's terminals must be readable, as for the local twin
    const QString semAcesso = QStringLiteral("Não foi Possível Acessar o Banco de Dados PDVs");
    const QString titulo = QStringLiteral("Loja");
    bool temTerminais = false;
    if (!passoLista(semAcesso, titulo,
                    [&]
                    { temTerminais = pos::relatorios::operadores::temTerminais(m_faces.leituras, f->codigo.toInt()); }))
        return;
    // A read that fails was already told by passoLista(); this is the read that worked but found
    // no terminal.
    if (!temTerminais)
    {
        Mensagem(semAcesso, titulo);
        return;
    }
    limpaGrade();
    const auto linhas = fontes::leCupons(this, m_faces.leituras, f->codigo, f->data, f->pdv);
    if (!linhas)
        return;
    cbOperador->setEnabled(false);
    const QList<relatorios::LinhaResumo> resumo = relatorios::blocosDoOperador(*linhas, chave());
    // A single line still counts as no movement here, unlike the local window, which tests for an
    // empty selection.
    if (resumo.size() <= 1)
    {
        Mensagem(relatorios::SemMovimentoOperador);
        return;
    }
    Btc1->setEnabled(false);
    // Row 0 holds the headings and the filling starts at row 1, so 12 summary lines need 13 rows.
    StringGrid1->setRowCount(int(resumo.size()) + 1);
    QList<QStringList> grade;
    Money total;
    for (const relatorios::LinhaResumo &r : resumo)
    {
        // An amount of zero or less shows as an empty cell, but a line marked finalizadora still
        // enters the total with it.
        grade.append({r.primeiro, r.segundo, r.valor > Money() ? mascara(r.valor) : QString()});
        if (r.finalizadora)
            total += r.valor;
    }
    fontes::enche(StringGrid1, 1, grade);
    edt_Tot->setText(mascara(total));
}
