#include "reports/abc/frm_AbcClientes.h"

#include "core/Data_Module1R.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbQuery.h"
#include "platform/report/Report.h"
#include "registries/fornecedores/frm_ConsFornec.h"
#include "registries/janelas/AbreConsulta.h"
#include "reports/abc/dados/AbcSql.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const TfrmAbcClientes::Relatorio TfrmAbcClientes::Clientes = {
    .registro = QStringLiteral("TfrmAbcClientes"),
    .nome = QStringLiteral("frmAbcClientes"),
    .titulo = QStringLiteral("Relatório ABC de Clientes por Período - CLI005"),
    .modelo = QStringLiteral("Rel_AbcClientes.fr3"),
    .tag = QStringLiteral("AbcClientes"),
    .abre = [](db::DbQuery &q, const QString &ini, const QString &fim, const QString &)
    { abc::clientes::abreClientes(q, ini, fim); },
    .cliente = false,
    .tamanho = QSize(420, 170),
};
const TfrmAbcClientes::Relatorio TfrmAbcClientes::Produtos = {
    .registro = QStringLiteral("TfrmAbcProdCli"),
    .nome = QStringLiteral("frmAbcProdCli"),
    .titulo = QStringLiteral("Relatório ABC de Proddutos mais Comprados por Período p/Clientes - CLI006"),
    .modelo = QStringLiteral("Rel_AbcProdCli.fr3"),
    .tag = QStringLiteral("AbcProdCli"),
    .abre = [](db::DbQuery &q, const QString &ini, const QString &fim, const QString &)
    { abc::clientes::abreProdutos(q, ini, fim); },
    .cliente = false,
    .tamanho = QSize(420, 170),
};
const TfrmAbcClientes::Relatorio TfrmAbcClientes::ClientesProdutos = {
    .registro = QStringLiteral("TfrmAbcCliProd"),
    .nome = QStringLiteral("frmAbcCliProd"),
    .titulo = QStringLiteral("Relatório ABC p/Clientes/Produtos por Período - CLI007"),
    .modelo = QStringLiteral("Rel_AbcCliProd.fr3"),
    .tag = QStringLiteral("AbcCliProd"),
    .abre = abc::clientes::abreClienteProdutos,
    .cliente = true,
    .tamanho = QSize(560, 230),
};

TfrmAbcClientes::TfrmAbcClientes(QWidget *parent, const janelas::MeiosRelatorio &m, const Relatorio &relatorio)
    : janelas::JanelaRelatorio<TFormBase>(parent, m,
                                          {.lojas = false,
                                           .periodo = janelas::Periodo::Digitado,
                                           .planilha = false,
                                           .limite = false,
                                           .imprime = QStringLiteral("Imprime Relatório")}),
      m_rel(relatorio), m_faces(m)
{
    forms::nomeia(this, m_rel.registro);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_rel.titulo);
    // a date may be typed as the field shows it, dd/mm/yyyy
    for (QLineEdit *e : {edt_Inicial, edt_Final})
        setMaxLength(e, 10);
    btnImprime->setMinimumHeight(34);
    btnImprime->setAutoDefault(false);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmAbcClientes::Btc1Click);
    setObjectName(m_rel.nome);
    montaJanela(m_rel.cliente ? montaCliente() : nullptr);
    resize(m_rel.tamanho);
    if (!edt_CnpjFab)
        return;
    OnKeyPress(edt_CnpjFab, &TfrmAbcClientes::edt_CnpjFabKeyPress);
    OnKeyDown(edt_CnpjFab, &TfrmAbcClientes::edt_CnpjFabKeyUp);
    connect(btnConsulta, &QPushButton::clicked, this, &TfrmAbcClientes::btnConsultaClick);
}

TfrmAbcClientes::~TfrmAbcClientes() = default;

QLayout *TfrmAbcClientes::montaCliente()
{
    edt_CnpjFab = new QLineEdit(this);
    edt_CnpjFab->setObjectName(QStringLiteral("edt_CnpjFab"));
    setMaxLength(edt_CnpjFab, 14);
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
    return g;
}

void TfrmAbcClientes::montaJanela(QLayout *meio)
{
    auto *g = new QGridLayout;
    g->addWidget(lblInicio, 0, 0);
    g->addWidget(lblFinal, 0, 1);
    g->addWidget(edt_Inicial, 1, 0);
    g->addWidget(edt_Final, 1, 1);
    g->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(10);
    layout->addLayout(g);
    if (meio)
        layout->addLayout(meio);
    layout->addStretch();
    layout->addWidget(btnImprime);
    FormCreate();
    ligaEnter();
}

bool TfrmAbcClientes::existe(const std::function<void(db::DbQuery &)> &prepara,
                             const std::function<void(const db::DbQuery &)> &le)
{
    janelas::Banco &banco = meios().banco;
    if (!janelas::conectaOuAvisa(this, janelas::ProblemaConexao, janelas::TituloConexaoBanco))
        return false;
    bool tem = false;
    janelas::passoBanco(this, janelas::semConexaoMantida(QStringLiteral("Busca SQL DataModulo1, ") + m_rel.tag),
                        [&]
                        {
                            db::DbQuery q(&banco.conexao());
                            prepara(q);
                            q.Open();
                            tem = !q.Eof();
                            if (tem && le)
                                le(q);
                        });
    return tem;
}

void TfrmAbcClientes::edt_CnpjFabKeyPress(QObject *, QChar &Key)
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

void TfrmAbcClientes::edt_CnpjFabKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btnConsultaClick();
}

void TfrmAbcClientes::btnConsultaClick()
{
    const FornecedorConsultado f = consulta::abre<TfrmConsFornec>(this, m_faces).value_or(FornecedorConsultado{});
    edt_CnpjFab->setText(f.cnpjCpf);
    edt_RazaoFab->setText(f.razaoSocial);
    edt_CnpjFab->setFocus();
}

void TfrmAbcClientes::leCliente()
{
    m_cliente.clear();
    if (!edt_CnpjFab)
        return;
    const QString digitos = So_Numeros(edt_CnpjFab->text().trimmed());
    if (edt_CnpjFab->text().trimmed().isEmpty())
        return;
    if (digitos.isEmpty() || QString(digitos).remove(u'0').isEmpty())
    {
        // zeros alone name no customer: every customer is listed
        edt_CnpjFab->clear();
        return;
    }
    m_cliente = TFuncGerais::ZeroEsquerda(digitos, 14);
}

void TfrmAbcClientes::Btc1Click()
{
    const QString textoIni = edt_Inicial->text().trimmed();
    const QString textoFim = edt_Final->text().trimmed();
    const auto dIni = leDataCampo(textoIni);
    const auto dFim = leDataCampo(textoFim);
    if (textoIni.size() < 6 || textoFim.size() < 6 || !dIni || !dFim || *dFim < *dIni)
    {
        Mensagem(QStringLiteral("Informe as Datas Corretamente"), QStringLiteral("Checagem de Datas"));
        edt_Inicial->setFocus();
        return;
    }
    const QString ini = TFuncGerais::Dat_Car(*dIni);
    const QString fim = TFuncGerais::Dat_Car(*dFim);
    leCliente();
    const auto prepara = [&](db::DbQuery &q) { m_rel.abre(q, ini, fim, m_cliente); };
    if (!existe(prepara))
    {
        Mensagem(QStringLiteral("Não Encontrei Movimento na Data"), QStringLiteral("Acesso ao Banco NFe"));
        if (edt_CnpjFab)
            edt_CnpjFab->clear();
        return;
    }
    if (!Confirma(QStringLiteral("Confirma Impressão ?")))
        return;
    TDataModule1R &dmr = relatorios();
    if (!abreImpressao(
            {.local = QStringLiteral("Busca SQL DataModule1R, ") + m_rel.tag, .titulo = janelas::TituloImpressaoNota},
            [&]
            {
                db::DbQuery &q = consultaRelatorio();
                q.Close();
                prepara(q);
                q.Open();
            }))
        return;
    report::Report &rel = dmr.frxReport11;
    if (rel.loadFromFile(caminhoModelo(m_rel.modelo, true)))
    {
        const QString primeira = primeiraLoja();
        rel.setVariable(QStringLiteral("Loja"), primeira);
        rel.setVariable(QStringLiteral("LojaAtual"), primeira);
        versao(rel);
        rel.setVariable(QStringLiteral("DataIni"), TFuncGerais::DataInvToStr(ini));
        rel.setVariable(QStringLiteral("DataFim"), TFuncGerais::DataInvToStr(fim));
        previa(rel);
    }
    else
        Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"));
    consultaRelatorio().Close();
    close();
}

void TfrmAbcClientes::avisa(const QString &texto)
{
    Mensagem(texto);
}

void TfrmAbcClientes::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmAbcClientes::FormClose()
{
    meios().banco.Desconecta();
    relatorios().Desconecta();
}
