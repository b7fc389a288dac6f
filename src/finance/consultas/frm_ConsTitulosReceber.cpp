/*
 * Extends the shared receivables form with a customer filter and a choice of origin. The two
 * depend on each other: choosing cards empties and locks the customer field, and any other origin
 * resets the operator choice. GeraSql then combines the base filters, an optional customer key and
 * the origin into one command.
 */
#include "finance/consultas/frm_ConsTitulosReceber.h"

#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/titulos/frm_ConsPagDiv.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace
{
// Used both by the base form and by the customer lookup on Enter, so errors from either carry the
// same place name.
const QString LocalConsTitulos = QStringLiteral("Erro Select frm_ConsTitulosReceber, Consulta de títulos a receber");
}

TfrmConsTitulosReceber::TfrmConsTitulosReceber(QWidget *parent, const janelas::MeiosRelatorio &m)
    : finance::consultas::TConsTitulosReceberBase(parent, m,
                                                  {.nome = QStringLiteral("frmConsTitulosReceber"),
                                                   .titulo = QStringLiteral("Consulta Títulos a Receber"),
                                                   .local = LocalConsTitulos}),
      m_faces(m)
{
    edtCNPJ = new QLineEdit(this);
    setMaxLength(edtCNPJ, 14);
    edtCNPJ->setFixedWidth(140);
    edtRazao = new QLineEdit(this);
    edtRazao->setReadOnly(true);
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"), QString(), this);
    Rd_Origem_Receita = new TRadioGroup(
        QStringLiteral(" Origem da Receita"),
        {QStringLiteral("0 Títulos a Receber"), QStringLiteral("1 Cartões / Tickets"), QStringLiteral("2 Todos")},
        this);
    Rd_Origem_Receita->setItemIndex(2);
    Rd_SelCartao->setEnabled(false); // operators are chosen under the card origin
    // Label and fields share a row: the label uses m_linha as it is, and the layout added after it
    // moves the counter on.
    m_filtros->addWidget(janelas::rotulo(QStringLiteral("CNPJ:"), this), m_linha, 0);
    auto *h = new QHBoxLayout;
    h->addWidget(edtCNPJ);
    h->addWidget(btnConsulta);
    h->addWidget(edtRazao, 1);
    m_filtros->addLayout(h, m_linha++, 1);
    h = new QHBoxLayout;
    h->addWidget(Rd_Origem_Receita);
    h->addWidget(Rd_SelCartao);
    h->addWidget(cmbCartoes, 0, Qt::AlignBottom);
    h->addStretch(1);
    m_filtros->addLayout(h, m_linha++, 0, 1, 2);
    FormCreate();
    OnKeyPress(edtCNPJ, &TfrmConsTitulosReceber::edtCNPJKeyPress);
    finance::consultas::ligaF2(this, edtCNPJ, [this] { btnConsultaClick(); });
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmConsTitulosReceber::btnConsultaClick);
    // The signal comes from the button group inside the radio group. idClicked reports clicks and
    // not changes made by code, so the starting state is set by hand above.
    connect(Rd_Origem_Receita->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this,
            [this] { Rd_Origem_ReceitaClick(); });
}

TfrmConsTitulosReceber::~TfrmConsTitulosReceber() = default;

void TfrmConsTitulosReceber::edtCNPJKeyPress(QObject *Sender, QChar &Key)
{
    if (Key == QChar(13))
        finance::consultas::enterCliente(this, edtCNPJ, edtRazao, LocalConsTitulos);
    else
        SoNumeros(Sender, Key);
}

void TfrmConsTitulosReceber::btnConsultaClick()
{
    finance::consultas::escolheCliente(this, m_faces, edtCNPJ, edtRazao);
}

// Index 1 is the card origin; 0 and 2 both allow a customer and give up the operator choice, so a
// filter left from the previous origin cannot slip into the next query.
void TfrmConsTitulosReceber::Rd_Origem_ReceitaClick()
{
    const bool cartoes = Rd_Origem_Receita->ItemIndex() == 1;
    if (cartoes)
    {
        edtCNPJ->clear();
        edtRazao->clear();
    }
    else
    {
        Rd_SelCartao->setItemIndex(0);
        cmbCartoes->setCurrentIndex(-1);
        cmbCartoes->setEnabled(false);
    }
    edtCNPJ->setEnabled(!cartoes);
    Rd_SelCartao->setEnabled(cartoes);
}

finance::consultas::Comando TfrmConsTitulosReceber::GeraSql()
{
    const finance::consultas::FiltroReceber f = filtro();
    QString cnpj;
    // A locked, empty field means no customer filter. A locked field that holds text still counts,
    // since the lookup can fill it under the card origin too.
    if (edtCNPJ->isEnabled() || !edtCNPJ->text().isEmpty())
    {
        cnpj = finance::consultas::chaveCnpj(edtCNPJ, meios());
        // Blank, non-numeric and all-zero keys convert to 0 and mean every customer, so the field
        // is emptied to show that no filter applies. This is why GeraSql is not const.
        if (cnpj.toLongLong() == 0)
        {
            edtCNPJ->clear();
            cnpj.clear();
        }
    }
    return finance::consultas::titulosReceber(f, cnpj, finance::consultas::Origem(Rd_Origem_Receita->ItemIndex()));
}
