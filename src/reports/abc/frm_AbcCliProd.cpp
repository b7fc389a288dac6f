#include "reports/abc/frm_AbcCliProd.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/db/DbQuery.h"
#include "registries/fornecedores/frm_ConsFornec.h"
#include "registries/janelas/AbreConsulta.h"
#include "reports/abc/dados/AbcSql.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmAbcCliProd::TfrmAbcCliProd(QWidget *parent)
    : TAbcClientesBase(parent, QStringLiteral("Relatório ABC p/Clientes/Produtos por Período - CLI007"),
                       {QStringLiteral("Rel_AbcCliProd.fr3"), QStringLiteral("AbcCliProd")})
{
    setObjectName(QStringLiteral("frmAbcCliProd"));
    edt_CnpjFab = new QLineEdit(this);
    edt_CnpjFab->setObjectName(QStringLiteral("edt_CnpjFab"));
    edt_CnpjFab->setMaxLength(14);
    edt_CnpjFab->setFixedWidth(150);
    btnConsulta = new QPushButton(QStringLiteral("Consulta"), this);
    btnConsulta->setObjectName(QStringLiteral("btnConsulta"));
    btnConsulta->setAutoDefault(false);
    edt_RazaoFab = new QLineEdit(this);
    edt_RazaoFab->setObjectName(QStringLiteral("edt_RazaoFab"));
    edt_RazaoFab->setReadOnly(true);
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Cnpj Fornecedor"), this), 0, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Razão Social"), this), 0, 2);
    g->addWidget(edt_CnpjFab, 1, 0);
    g->addWidget(btnConsulta, 1, 1);
    g->addWidget(edt_RazaoFab, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Caso o Cliente não seja informado, todos serão impressos"), this), 2, 0, 1,
                 3);
    g->setColumnStretch(2, 1);
    montaJanela(g);
    resize(560, 230);
    OnKeyPress(edt_CnpjFab, &TfrmAbcCliProd::edt_CnpjFabKeyPress);
    OnKeyDown(edt_CnpjFab, &TfrmAbcCliProd::edt_CnpjFabKeyUp);
    connect(btnConsulta, &QPushButton::clicked, this, &TfrmAbcCliProd::btnConsultaClick);
}

TfrmAbcCliProd::~TfrmAbcCliProd() = default;

void TfrmAbcCliProd::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    const QString id = TFuncGerais::ZeroEsquerda(So_Numeros(edt_CnpjFab->text()).isEmpty()
                                                     ? QStringLiteral("0")
                                                     : So_Numeros(edt_CnpjFab->text()),
                                                 14);
    edt_CnpjFab->setText(id);
    QString razao;
    const bool achou = existe([&](db::DbQuery &q) { abc::clientes::abreCliente(q, id); }, [&](const db::DbQuery &q)
                              { razao = q.FieldByName(QStringLiteral("razaosocial")).AsString(); });
    edt_RazaoFab->setText(razao);
    if (!achou)
        Mensagem(QStringLiteral("Cliente não Cadastrado"));
}

void TfrmAbcCliProd::edt_CnpjFabKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btnConsultaClick();
}

void TfrmAbcCliProd::btnConsultaClick()
{
    const auto f = consulta::abrePorNome<FornecedorConsultado>(QStringLiteral("TfrmConsFornec"), this);
    if (f.aberta)
    {
        edt_CnpjFab->setText(f.linha.value_or(FornecedorConsultado{}).cnpjCpf);
        edt_RazaoFab->setText(f.linha.value_or(FornecedorConsultado{}).razaoSocial);
    }
    edt_CnpjFab->setFocus();
}

bool TfrmAbcCliProd::preparaFiltro()
{
    const QString digitos = So_Numeros(edt_CnpjFab->text().trimmed());
    m_cliente.clear();
    if (edt_CnpjFab->text().trimmed().isEmpty())
        return true;
    if (digitos.isEmpty() || QString(digitos).remove(u'0').isEmpty())
    {
        // zeros alone name no customer: every customer is listed
        edt_CnpjFab->clear();
        return true;
    }
    m_cliente = TFuncGerais::ZeroEsquerda(digitos, 14);
    return true;
}

void TfrmAbcCliProd::comando(db::DbQuery &q, const QString &ini, const QString &fim) const
{
    abc::clientes::abreClienteProdutos(q, ini, fim, m_cliente);
}

void TfrmAbcCliProd::semMovimento()
{
    edt_CnpjFab->clear();
}
