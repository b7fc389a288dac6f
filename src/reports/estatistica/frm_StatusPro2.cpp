#include "reports/estatistica/frm_StatusPro2.h"

#include "core/ColorButton.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Relogio.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// The codes the status window reads: 0 active, 1 deactivated, 2 excluded (no sale).
struct Acao
{
    const char *item;
    int codigo;
    const char *log;
};
const Acao Acoes[] = {
    {"0 Ativar Produtos", 0, "Alterados para 0-Ativo em "},
    {"1 Ocultar Produtos", 1, "Alterados para 1-Desativado em "},
    {"2 Exclui (Não permite Vendas)", 2, "Alterados para 2-Excluído em "},
};
// The rows each action takes: activating and hiding by the last purchase on or before the base date, excluding
// before it and with no stock; rows registered today are left alone.
const QString Onde[] = {
    QStringLiteral("ult_compra <= :base AND dat_cad < :hoje"),
    QStringLiteral("ult_compra <= :base AND dat_cad < :hoje"),
    QStringLiteral("ult_compra < :base AND dat_cad <= :hoje AND qtest = 0"),
};
const QString GravaLogDatas = QStringLiteral(
    "INSERT INTO log_alteracoes (dat_alt, hora, tabela, usuario, de_para, campo, operacao, codigo, complemento) "
    "VALUES (:dat_alt, :hora, 'ProdExt', :usuario, :de_para, 'ativo (Status Produto)', 'A', 'Diversos', "
    ":complemento)");
} // namespace

TfrmStatusPro2::TfrmStatusPro2(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("TfrmStatusPro2"));
    setWindowTitle(QStringLiteral("Ativa / Desativo produtos baseado em Datas de Venda e Compra"));
    setAttribute(Qt::WA_DeleteOnClose);
    edtDataIni = new QLineEdit(this);
    edtDataIni->setFixedWidth(110);
    setNumbersOnly(edtDataIni);
    setMaxLength(edtDataIni, 6);
    Rg = new QGroupBox(QStringLiteral(" Ação"), this);
    RgItens = new QButtonGroup(this);
    auto *itens = new QVBoxLayout(Rg);
    for (int i = 0; i < 3; ++i)
    {
        auto *b = new QRadioButton(QString::fromUtf8(Acoes[i].item), Rg);
        RgItens->addButton(b, i);
        itens->addWidget(b);
    }
    btcAlterar = new TColorButton(QStringLiteral("Alterar Status"), this);
    btcAlterar->setMinimumSize(140, 32);
    lblExplica = new QLabel(QStringLiteral("Produtos que não são Comprados nem Vendidos desde a Data Especificada"), this);
    lblExplica->setWordWrap(true);
    auto *g = new QGridLayout(this);
    g->addWidget(lblExplica, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Data Base"), this), 1, 0);
    g->addWidget(edtDataIni, 1, 1, Qt::AlignLeft);
    g->addWidget(Rg, 2, 0, 1, 2);
    g->addWidget(btcAlterar, 3, 1, Qt::AlignRight);
    resize(430, 260);
    connect(btcAlterar, &QPushButton::clicked, this, [this] { btcAlterarClick(); });
    FormCreate();
    OnKeyPress(edtDataIni, [this](QObject *, QChar &key) {
        if (key == QChar(13))
            edtDataIniKeyPress();
    });
}

TfrmStatusPro2::~TfrmStatusPro2() = default;

void TfrmStatusPro2::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    // the grouped menu asks no profile
    if (!m_mostrado && (m_mostrado = true) && (!DataModulo1 || !DataModulo1->AcessoPerfil(objectName(), windowTitle())))
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmStatusPro2::edtDataIniKeyPress() { edtDataIni->setText(TFuncGerais::Verifica_FormataData(edtDataIni->text())); }

void TfrmStatusPro2::btcAlterarClick()
{
    edtDataIniKeyPress();
    if (edtDataIni->text().size() <= 5)
    {
        Mensagem(QStringLiteral("Informe a Data Base"));
        edtDataIni->setFocus();
        return;
    }
    const int acao = RgItens->checkedId();
    if (acao < 0)
    {
        Mensagem(QStringLiteral("Informe o Status"));
        Rg->setFocus();
        return;
    }
    const QDate hojeData = relogio::hoje();
    const QString hoje = TFuncGerais::Dat_Car(hojeData);
    const QString base = TFuncGerais::StrToDataInv(edtDataIni->text());
    const auto falha = [this](const db::DbError &e) {
        Mensagem(QStringLiteral("Sem Conexão c/Banco de Dados"));
        Mensagem(QStringLiteral("Err ") + e.message());
    };
    if (!DataModulo1->Conecta())
    {
        Mensagem(QStringLiteral("Sem Conexão c/Banco de Dados"));
        return;
    }
    db::DbQuery q(&DataModulo1->FDConnection1);
    int linhas = 0;
    try
    {
        q.setSql(QStringLiteral("SELECT count(*) FROM prodext WHERE ") + Onde[acao]);
        q.ParamByName(QStringLiteral("base")).setAsString(base);
        q.ParamByName(QStringLiteral("hoje")).setAsString(hoje);
        q.Open();
        linhas = q.Fields(0).AsInteger();
        q.Close();
    }
    catch (const db::DbError &e)
    {
        falha(e);
        return;
    }
    // every store at once: said before it is done
    if (!Confirma(QStringLiteral("Serão alterados %1 registros de produtos em todas as lojas para \"%2\". Confirma?")
                      .arg(linhas)
                      .arg(QString::fromUtf8(Acoes[acao].item))))
        return;
    bool alterado = false;
    try
    {
        db::DbTransaction tx(DataModulo1->FDConnection1);
        q.setSql(QStringLiteral("UPDATE prodext SET ativo = :ativo, alt_data = :hoje WHERE ") + Onde[acao]);
        q.ParamByName(QStringLiteral("ativo")).setAsInteger(Acoes[acao].codigo);
        q.ParamByName(QStringLiteral("base")).setAsString(base);
        q.ParamByName(QStringLiteral("hoje")).setAsString(hoje);
        q.ExecSQL();
        q.Open(QStringLiteral("SELECT alt_status_001()"));
        q.Close();
        alterado = true;
        q.setSql(GravaLogDatas);
        q.ParamByName(QStringLiteral("dat_alt")).setAsString(hoje);
        q.ParamByName(QStringLiteral("hora")).setAsString(relogio::hora().toString(QStringLiteral("hh:mm:ss")));
        q.ParamByName(QStringLiteral("usuario")).setAsString(PublicNomeUsuario);
        q.ParamByName(QStringLiteral("de_para")).setAsString(QString::fromUtf8(Acoes[acao].log) +
                                                             hojeData.toString(QStringLiteral("dd/MM/yyyy")));
        q.ParamByName(QStringLiteral("complemento")).setAsString(QStringLiteral("Alteração em Massa data Base ") +
                                                                 edtDataIni->text());
        q.ExecSQL();
        tx.commit();
    }
    catch (const db::DbError &e)
    {
        falha(e);
        if (alterado)
            DataModulo1->GravaErro(QStringLiteral("Erro Gravação Status Pro2 "), e.message());
        return;
    }
    Mensagem(QStringLiteral("Alterações Efetuadas com Sucesso"));
    edtDataIni->clear();
    edtDataIni->setFocus();
}
