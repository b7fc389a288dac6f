#include "invoicing/gestao/notas/frm_DadosCliente.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/PassoBancoMostra.h"
#include "invoicing/gestao/dados/DadosLojaSql.h"
#include "platform/ui/Dialogs.h"
#include "registries/comum/Regime.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace
{
const char *const Estados[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                               "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
}

TfrmDadosCliente::TfrmDadosCliente(QWidget *parent, const janelas::MeiosJanela &m) : QDialog(parent), m_meios(m)
{
    setObjectName(QStringLiteral("frmDadosCliente"));
    setWindowTitle(QStringLiteral("Dados do cliente/Regime tributário"));
    // only the system menu
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const auto campo = [this]
    {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        m_campos << e;
        return e;
    };
    cbLoja = new QComboBox(this);
    cbLoja->setObjectName(QStringLiteral("cbLoja"));
    edtIdLoja = campo();
    edtCnpj = campo();
    edtInscricao = campo();
    edtRazao = campo();
    edtFantasia = campo();
    edtEndereco = campo();
    edtNumero = campo();
    edtComplemento = campo();
    edtBairro = campo();
    edtCidade = campo();
    cbUF = new QComboBox(this);
    for (const char *uf : Estados)
        cbUF->addItem(QLatin1String(uf));
    edtCep = campo();
    edtFone = campo();
    edtCodUF = campo();
    edtCodMun = campo();
    edtFuncionarios = campo();
    edtCheckouts = campo();
    edtArea = campo();
    cbRegime = new QComboBox(this);
    cbRegime->addItems(registries::regimes());
    edtEmail = campo();
    edtGerente = campo();
    mmoCaminho = new QPlainTextEdit(this);
    mmoCaminho->setReadOnly(true);
    mmoCaminho->setFixedHeight(48);
    edtValidade = campo();
    edtLeitura = campo();
    edtGravacao = campo();

    // two columns of label and field
    const std::pair<const char *, QWidget *> campos[] = {
        {"Loja:", cbLoja},
        {"", edtIdLoja},
        {"CNPJ:", edtCnpj},
        {"Inscrição estadual:", edtInscricao},
        {"Razão social:", edtRazao},
        {"Nome fantasia:", edtFantasia},
        {"Endereço:", edtEndereco},
        {"Número:", edtNumero},
        {"Complemento:", edtComplemento},
        {"Bairro:", edtBairro},
        {"Cidade:", edtCidade},
        {"UF:", cbUF},
        {"CEP:", edtCep},
        {"Telefones:", edtFone},
        {"Código UF:", edtCodUF},
        {"Código município:", edtCodMun},
        {"Total de funcionários:", edtFuncionarios},
        {"Total de checkouts:", edtCheckouts},
        {"Área da loja:", edtArea},
        {"Regime tributário:", cbRegime},
        {"Email:", edtEmail},
        {"Gerente:", edtGerente},
        {"Validade do certificado:", edtValidade},
        {"Local de leitura:", edtLeitura},
        {"Local de gravação:", edtGravacao},
    };
    auto *g = new QGridLayout(this);
    int i = 0;
    for (const auto &[rotulo, w] : campos)
    {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), i / 2, (i % 2) * 2);
        g->addWidget(w, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    const int fim = (i + 1) / 2;
    g->addWidget(new QLabel(QStringLiteral("Caminho do certificado:"), this), fim, 0);
    g->addWidget(mmoCaminho, fim, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    resize(860, 560);

    connect(cbLoja, &QComboBox::activated, this, [this] { cbLojaChange(); });
}

TfrmDadosCliente::~TfrmDadosCliente() = default;

void TfrmDadosCliente::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

void TfrmDadosCliente::closeEvent(QCloseEvent *event)
{
    fechaConsultaCompartilhada(m_meios.banco);
    m_meios.banco.Desconecta();
    setAttribute(Qt::WA_DeleteOnClose);
    QDialog::closeEvent(event);
}

void TfrmDadosCliente::FormShow()
{
    cbLoja->clear();
    const QStringList &lojasRede = m_meios.sessao.lojasRede;
    for (int i = 1; i < lojasRede.size(); ++i)
        cbLoja->addItem(lojasRede.at(i));
    cbLoja->setCurrentIndex(-1);
    for (QLineEdit *e : m_campos)
    {
        e->clear();
        e->setEnabled(false);
    }
    mmoCaminho->clear();
    mmoCaminho->setEnabled(false);
    cbUF->setCurrentIndex(-1);
    cbUF->setEnabled(false);
    cbRegime->setCurrentIndex(-1);
    cbRegime->setEnabled(false);
}

void TfrmDadosCliente::cbLojaChange()
{
    const QString codigo = cbLoja->currentText().left(2);
    if (codigo.isEmpty())
        return;
    if (!m_meios.acessos.ChecaUsuLoja(codigo))
    {
        ui::showMessage(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + codigo, {}, ui::MsgKind::Plain,
                        this);
        cbLoja->setCurrentIndex(-1);
        if (isVisible())
            cbLoja->showPopup();
        return;
    }
    edtIdLoja->setText(codigo);
    janelas::conectaModulo(m_meios);
    std::optional<QHash<QString, QString>> linha;
    const janelas::Mostra mostra = [this](const QString &texto, const QString &titulo)
    { ui::showMessage(texto, titulo, ui::MsgKind::Plain, this); };
    if (!janelas::passoBanco(m_meios, mostra,
                             {.local = QStringLiteral("Erro Select frm_DadosCliente, Dados do cliente"), .titulo = {}},
                             [&] { linha = gestao::leDadosLoja(m_meios.banco.conexao(), codigo.toInt()); }))
        return;
    if (!linha)
        return;
    const auto v = [&linha](const char *c) { return linha->value(QLatin1String(c)).toUpper(); };
    edtIdLoja->setText(codigo + u' ' + v("id_loja"));
    const QString cnpj = v("cnpj").trimmed();
    edtCnpj->setText(cnpj.size() == 11   ? TFuncGerais::mascaraCPF(cnpj)
                     : cnpj.size() == 14 ? TFuncGerais::mascaraCNPJ(cnpj)
                                         : cnpj);
    edtInscricao->setText(v("inscricao"));
    edtRazao->setText(v("razao_soc"));
    edtFantasia->setText(v("fantasia"));
    edtEndereco->setText(v("endereco"));
    edtNumero->setText(v("numero"));
    edtComplemento->setText(v("complemen"));
    edtBairro->setText(v("bairro"));
    edtCidade->setText(v("cidade"));
    cbUF->setCurrentIndex(cbUF->findText(v("uf").trimmed(), Qt::MatchExactly));
    const QString cep = v("cep");
    edtCep->setText(cep.left(5) + u'-' + cep.mid(5, 3));
    edtFone->setText(v("fone"));
    edtCodUF->setText(v("cod_uf"));
    edtCodMun->setText(v("cod_mun"));
    edtFuncionarios->setText(v("num_func"));
    edtCheckouts->setText(v("num_check"));
    edtArea->setText(v("metros"));
    const QString regime = v("regime").trimmed();
    cbRegime->setCurrentIndex(regime == u"1" ? 0 : regime == u"2" ? 1 : 2);
    edtEmail->setText(v("email"));
    edtGerente->setText(v("gerente"));
    mmoCaminho->setPlainText(v("caminho"));
    edtValidade->setText(v("validade"));
    edtLeitura->setText(v("leitura"));
    edtGravacao->setText(v("gravacao"));
}
