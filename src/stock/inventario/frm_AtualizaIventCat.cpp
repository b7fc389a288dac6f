#include "stock/inventario/frm_AtualizaIventCat.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/categorias/frm_ConsCategorias.h"
#include "stock/inventario/dados/InventarioSql.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace inventario;

TfrmAtualizaIventCat::TfrmAtualizaIventCat(QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmAtualizaIvent(parent, m)
{
    setObjectName(QStringLiteral("frmAtualizaIventCat"));
    const auto campo = [this](const char *nome, int largura)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setEnabled(false);
        e->setMinimumWidth(largura);
        return e;
    };
    edtCategoria1 = campo("edtCategoria1", 90);
    edtDescCategoria1 = campo("edtDescCategoria1", 220);
    edtCategoria2 = campo("edtCategoria2", 90);
    edtDescCategoria2 = campo("edtDescCategoria2", 220);
    btnConsulta1 = new QPushButton(QStringLiteral("Consulta"), this);
    btnConsulta1->setObjectName(QStringLiteral("btnConsulta1"));
    btnConsulta2 = new QPushButton(QStringLiteral("Consulta"), this);
    btnConsulta2->setObjectName(QStringLiteral("btnConsulta2"));
    auto *grupo = new QGroupBox(this);
    rbSomente = new QRadioButton(QStringLiteral("Atualiza Inventariados Somente"), grupo);
    rbZera = new QRadioButton(QStringLiteral("Atualiza e Zera não Inventariados"), grupo);
    rbSomente->setChecked(true);
    auto *g = new QHBoxLayout(grupo);
    g->addWidget(rbSomente);
    g->addWidget(rbZera);

    auto *cats = new QGridLayout;
    cats->addWidget(janelas::rotulo(QStringLiteral("Categoria Inicial"), this), 0, 0);
    cats->addWidget(edtCategoria1, 0, 1);
    cats->addWidget(edtDescCategoria1, 0, 2);
    cats->addWidget(btnConsulta1, 0, 3);
    cats->addWidget(janelas::rotulo(QStringLiteral("Categoria Final"), this), 1, 0);
    cats->addWidget(edtCategoria2, 1, 1);
    cats->addWidget(edtDescCategoria2, 1, 2);
    cats->addWidget(btnConsulta2, 1, 3);
    cats->addWidget(grupo, 0, 4, 2, 1);
    cats->setColumnStretch(5, 1);
    m_campos->addLayout(cats, 3, 0, 1, 6);

    connect(btnConsulta1, &QPushButton::clicked, this, &TfrmAtualizaIventCat::btnConsulta1Click);
    connect(btnConsulta2, &QPushButton::clicked, this, &TfrmAtualizaIventCat::btnConsulta2Click);
}

TfrmAtualizaIventCat::~TfrmAtualizaIventCat() = default;

void TfrmAtualizaIventCat::montaGrade()
{
    janelas::montaTitulos(StringGrid, {{" Id", 40}, {" Loja", 50}, {" Cód.produto", 100}, {" Descrição", 320},
                                       {" Cód.Barras", 120}, {" Qtd.Inf.", 90}});
}

int TfrmAtualizaIventCat::opcao() const
{
    return rbZera->isChecked() ? 1 : 0;
}

bool TfrmAtualizaIventCat::regraCategoria()
{
    const QString c1 = edtCategoria1->text();
    const QString c2 = edtCategoria2->text();
    if (c1.trimmed().size() < 3 || c2.trimmed().size() < 3 || c1 > c2)
    {
        Mensagem(QStringLiteral("Informe Categoria Inicial e Final"));
        return false;
    }
    return true;
}

void TfrmAtualizaIventCat::consultaCategoria(QLineEdit *codigo, QLineEdit *descricao)
{
    const QString antesCodigo = codigo->text();
    const QString antesDescricao = descricao->text();
    {
        const auto categoria = consulta::abre<TfrmConsCategorias>(this, meios()).value_or(CategoriaConsultada{});
        codigo->setText(categoria.categoria);
        descricao->setText(categoria.descricao);
    }
    const QString t = codigo->text();
    if (t.size() > 9 && TFuncGerais::So_NumerosT(t).right(2) == u"00")
    {
        Mensagem(QStringLiteral("Mercadorias Devem ser Classificadas no 4º Nível"),
                 QStringLiteral("Inclusão Categorias"));
        codigo->setText(antesCodigo);
        descricao->setText(antesDescricao);
    }
    else if (t.size() <= 9)
        codigo->clear();
}

void TfrmAtualizaIventCat::btnConsulta1Click()
{
    consultaCategoria(edtCategoria1, edtDescCategoria1);
}

void TfrmAtualizaIventCat::btnConsulta2Click()
{
    consultaCategoria(edtCategoria2, edtDescCategoria2);
}

QList<ItemContado> TfrmAtualizaIventCat::lista(InventarioSql &dados)
{
    return dados.contados(edtId->text().trimmed(), edtCategoria1->text(), edtCategoria2->text());
}

bool TfrmAtualizaIventCat::aplica(InventarioSql &dados, const QString &hoje, QString &resposta)
{
    resposta = dados.aplica(pLoja, hoje, QString::number(sessao().idUsuario), edtCategoria1->text(),
                            edtCategoria2->text(), QString::number(opcao()));
    return true;
}
