#include "registries/fiscal/frm_PerfilFiscal.h"

#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/FunctionAnswer.h"
#include "registries/fiscal/Comum.h"
#include "registries/fiscal/dados/FiscalSql.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

using namespace fiscal;
using namespace janelas;

namespace
{
const QString CaptionPerfilFiscal = QStringLiteral("Perfil fiscal");
const QString LocalSelectPerfilFiscal = QStringLiteral("Erro Select frm_PerfilFiscal, Perfil Fiscal");
const QString LocalInsertPerfilFiscal = QStringLiteral("Erro Insert frm_PerfilFiscal, Perfil Fiscal");
const QString SeparadorPerfilFiscal = QStringLiteral(" - ");

// The CST list; the stored code is the text before " - ".
const char *const Csts[] = {"00 - Tributada Integralmente",
                            "10 - Tributada c/cobrança ICMS p/Substituição Tributária",
                            "20 - Tributada c/Redução de Base",
                            "30 - Isenta/N.T.c/cobrança ICMS Substituição Trib",
                            "40 - Isenta, não permite Crédito",
                            "41 - Não Tributada, não permite Crédito",
                            "50 - Suspensão",
                            "51 - Diferimento",
                            "60 - ICMS cobrado ant.p/Substituição Tributárianão permite Crédito",
                            "70 - Redução base Cálculo+ICMS p/Subst.Tributária",
                            "90 - Outras",
                            "EX - Respeita Perfil do Cadastro"};
// The base modality list; the stored number is the text before " - ".
const char *const Modalidades[] = {"0 - Margem de Valor Agregado(%)", "1 - Pauta(Valor)",
                                   "2 - Preço Tabelado Máximo(Valor)", "3 - Valor da Operação"};
constexpr int ModalidadePadrao = 3;

QString codigoDe(const QString &item)
{
    return TFuncGerais::parteTexto(item, SeparadorPerfilFiscal).trimmed();
}

int itemDoCodigo(const QComboBox *c, const QString &codigo)
{
    for (int i = 0; i < c->count(); ++i)
        if (codigoDe(c->itemText(i)) == codigo)
            return i;
    return -1;
}

QString taxa(Money m)
{
    return br::formatFloat(QStringLiteral("#0.00"), m);
}
} // namespace

TfrmPerfilFiscal::TfrmPerfilFiscal(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m)
    : TCrudPadrao(parent, m), m_faces(m)
{
    mostraSoNaPrimeira();
    setupUi();
    connect(cmbDescPerfil, &QComboBox::activated, this, &TfrmPerfilFiscal::cmbDescPerfilChange);
    FormCreate();
    for (QLineEdit *e : {edtICMS, edtReducICMS, edtFECP})
        OnKeyPress<TFormBase>(e, &TFormBase::SoNumerosDecimais);
}

TfrmPerfilFiscal::~TfrmPerfilFiscal() = default;

void TfrmPerfilFiscal::setupUi()
{
    setObjectName(QStringLiteral("frmPerfilFiscal"));
    setWindowTitle(CaptionPerfilFiscal);
    resize(760, 460);

    cmbDescPerfil = new QComboBox(this);
    cmbDescPerfil->setObjectName(QStringLiteral("cmbDescPerfil"));
    edtId = new QLineEdit(this);
    edtId->setReadOnly(true);
    edtId->setMaximumWidth(90);
    lblId = rotulo(QStringLiteral("Id do perfil:"), this);
    edtDescricaoPerfil = new QLineEdit(this);
    setSavedColumn(edtDescricaoPerfil, QStringLiteral("perfil_fiscal.desc_perfil"), 35);
    edtICMS = new QLineEdit(this);
    edtReducICMS = new QLineEdit(this);
    edtFECP = new QLineEdit(this);
    for (QLineEdit *e : {edtICMS, edtReducICMS, edtFECP})
    {
        setMaxLength(e, 6);
        e->setMaximumWidth(90);
    }
    cmbCST = new QComboBox(this);
    for (const char *c : Csts)
        cmbCST->addItem(QString::fromUtf8(c));
    cmbICMSNormal = new QComboBox(this);
    for (const char *m : Modalidades)
        cmbICMSNormal->addItem(QString::fromUtf8(m));
    edtExportacao = new QLineEdit(this);

    rdgPermiteCredIcms = new QGroupBox(QStringLiteral("Permite crédito ICMS?"), this);
    m_credito = new QButtonGroup(this);
    auto *credito = new QHBoxLayout(rdgPermiteCredIcms);
    int i = 0;
    for (const QString &t : {QStringLiteral("N - Não"), QStringLiteral("S - Sim")})
    {
        auto *r = new QRadioButton(t, rdgPermiteCredIcms);
        m_credito->addButton(r, i++);
        credito->addWidget(r);
    }
    defineCampos({{.widget = edtId, .automatico = true},
                  {.widget = edtDescricaoPerfil},
                  {.widget = edtICMS},
                  {.widget = edtReducICMS},
                  {.widget = edtFECP},
                  {.widget = edtExportacao},
                  {.widget = cmbCST, .indiceVazio = 0},
                  {.widget = cmbICMSNormal, .indiceVazio = ModalidadePadrao},
                  {.widget = rdgPermiteCredIcms, .limpa = false}});

    auto *campos = new QGridLayout;
    campos->setHorizontalSpacing(8);
    campos->addWidget(rotulo(QStringLiteral("Seleção do perfil:"), this), 0, 0);
    campos->addWidget(cmbDescPerfil, 0, 1, 1, 3);
    campos->addWidget(lblId, 1, 0);
    campos->addWidget(edtId, 1, 1);
    campos->addWidget(rotulo(QStringLiteral("Descrição do perfil:"), this), 2, 0);
    campos->addWidget(edtDescricaoPerfil, 2, 1, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("CST ICMS:"), this), 3, 0);
    campos->addWidget(cmbCST, 3, 1, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("ICMS(%):"), this), 4, 0);
    campos->addWidget(edtICMS, 4, 1);
    campos->addWidget(rotulo(QStringLiteral("Redução base ICMS:"), this), 4, 2);
    campos->addWidget(edtReducICMS, 4, 3);
    campos->addWidget(rotulo(QStringLiteral("FECP(%):"), this), 5, 0);
    campos->addWidget(edtFECP, 5, 1);
    campos->addWidget(rotulo(QStringLiteral("Exportação:"), this), 5, 2);
    campos->addWidget(edtExportacao, 5, 3);
    campos->addWidget(rotulo(QStringLiteral("Modalidade base de cálculo ICMS:"), this), 6, 0);
    campos->addWidget(cmbICMSNormal, 6, 1, 1, 3);
    campos->addWidget(rdgPermiteCredIcms, 7, 0, 1, 2);
    auto *notas = new QLabel(
        QStringLiteral("Crie um Tributo EX para que seja respeitado o cadastro\npara CST 10,30,70,90 ou 60 c/ Retenção"),
        this);
    campos->addWidget(notas, 7, 2, 1, 2);
    campos->setColumnStretch(3, 1);
    layoutPrincipal()->addLayout(campos);
    layoutPrincipal()->addStretch(1);
}

int TfrmPerfilFiscal::credito() const
{
    return m_credito->checkedId();
}

void TfrmPerfilFiscal::setCredito(int item)
{
    if (QAbstractButton *b = m_credito->button(item))
        b->setChecked(true);
}

void TfrmPerfilFiscal::semAlterar()
{
    btnEditar->setEnabled(false);
}

void TfrmPerfilFiscal::Limpa()
{
    TCrudPadrao::Limpa();
    setCredito(1);
}

void TfrmPerfilFiscal::Habilita()
{
    TCrudPadrao::Habilita();
    cmbDescPerfil->setEnabled(false);
}

void TfrmPerfilFiscal::Desabilita()
{
    TCrudPadrao::Desabilita();
    cmbDescPerfil->setEnabled(true);
    edtId->setVisible(true);
    lblId->setVisible(true);
}

void TfrmPerfilFiscal::FormShow()
{
    Repouso();
    Limpa();
    semAlterar();
    CarregaPerfis();
    if (!meios().acessos.AcessoPerfil(objectName(), CaptionPerfilFiscal))
        close();
}

void TfrmPerfilFiscal::CarregaPerfis()
{
    cmbDescPerfil->clear();
    QList<PerfilFiscal> perfis;
    if (!conecta(meios().banco) || !passoBanco(this, {.local = LocalSelectPerfilFiscal},
                                               [&] { perfis = FiscalSql(meios().banco.conexao()).perfis(); }))
        return;
    QStringList itens;
    for (const PerfilFiscal &p : std::as_const(perfis))
        itens << p.id + SeparadorPerfilFiscal + p.descricao;
    // sorted as text: profile 10 comes before profile 2
    std::sort(itens.begin(), itens.end());
    m_preenchendo = true;
    cmbDescPerfil->addItems(itens);
    cmbDescPerfil->setCurrentIndex(-1);
    m_preenchendo = false;
    desconecta(meios().banco);
}

void TfrmPerfilFiscal::cmbDescPerfilChange()
{
    if (m_preenchendo || cmbDescPerfil->currentIndex() < 0)
        return;
    const qint64 id = codigoDe(cmbDescPerfil->currentText()).toLongLong();
    std::optional<PerfilFiscal> p;
    if (!conecta(meios().banco) || !passoBanco(this, {.local = LocalSelectPerfilFiscal},
                                               [&] { p = FiscalSql(meios().banco.conexao()).perfil(id); }))
        return;
    desconecta(meios().banco);
    if (!p)
    {
        Mensagem(RegistroNaoEncontrado, CaptionPerfilFiscal);
        return;
    }
    cmbCST->setCurrentIndex(itemDoCodigo(cmbCST, p->cst));
    edtId->setText(p->id);
    edtDescricaoPerfil->setText(p->descricao);
    cmbICMSNormal->setCurrentIndex(itemDoCodigo(cmbICMSNormal, QString::number(p->modBc)));
    edtICMS->setText(taxa(p->icms));
    edtFECP->setText(taxa(p->fecp));
    edtReducICMS->setText(taxa(p->redbc));
    setCredito(p->credIcms);
    edtExportacao->setText(p->exporta);
}

void TfrmPerfilFiscal::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    semAlterar();
    edtId->setVisible(false);
    lblId->setVisible(false);
    cmbDescPerfil->setCurrentIndex(-1);
    Limpa();
    Habilita();
    edtDescricaoPerfil->setFocus();
}

void TfrmPerfilFiscal::btnEditarClick()
{
    // profiles are not altered here
}

bool TfrmPerfilFiscal::validaCampos()
{
    const auto falha = [this](const QString &texto, const QString &titulo, QWidget *foco)
    {
        Mensagem(texto, titulo);
        if (foco)
            foco->setFocus();
        return false;
    };
    if (edtDescricaoPerfil->text().isEmpty())
        return falha(QStringLiteral("Informe um nome para o perfil."), CaptionPerfilFiscal, edtDescricaoPerfil);
    const QString cst = codigoDe(cmbCST->currentText());
    const Money zero;
    if (cst == u"00")
    {
        if (!(valorDe(edtICMS->text()) > zero))
            return falha(QStringLiteral("Informe o % ICMS para Cst 00"), QStringLiteral("ICMS Cst 00"), edtICMS);
        edtReducICMS->setText(QStringLiteral("0"));
        setCredito(1);
    }
    else if (cst == u"20")
    {
        if (!(valorDe(edtReducICMS->text()) > zero))
            return falha(QStringLiteral("Informe o % Redução para Cst 20"), QStringLiteral("ICMS Cst 20"),
                         edtReducICMS);
        if (!(valorDe(edtICMS->text()) > zero))
            return falha(QStringLiteral("Informe o % ICMS para Cst 20"), QStringLiteral("ICMS Cst 20"), edtICMS);
    }
    else if (cst == u"40" || cst == u"41" || cst == u"60")
    {
        if (!(valorDe(edtReducICMS->text()) > zero))
            edtReducICMS->setText(QStringLiteral("0"));
        edtICMS->setText(QStringLiteral("0"));
    }
    return true;
}

void TfrmPerfilFiscal::btnSalvarClick()
{
    if (pBotao != janelas::Estado::Inclui || !validaCampos())
        return;
    PerfilFiscal p;
    p.descricao = edtDescricaoPerfil->text();
    p.icms = valorDe(edtICMS->text());
    p.cst = codigoDe(cmbCST->currentText());
    p.redbc = valorDe(edtReducICMS->text());
    p.fecp = valorDe(edtFECP->text());
    p.credIcms = credito();
    p.exporta = edtExportacao->text();
    p.modBc = codigoDe(cmbICMSNormal->currentText()).toInt();
    if (!conecta(meios().banco) || !passoBanco(this, {.local = LocalInsertPerfilFiscal},
                                               [&] { FiscalSql(meios().banco.conexao()).incluiPerfil(p); }))
        return;
    Mensagem(QStringLiteral("Registro gravado com sucesso"), CaptionPerfilFiscal);
    Reinicia();
}

void TfrmPerfilFiscal::btnDeletarClick()
{
    if (edtId->text().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o código do perfil fiscal."), CaptionPerfilFiscal);
        return;
    }
    if (!Confirma(QStringLiteral("Tem certeza que deseja excluir o registro ???")))
    {
        Mensagem(QStringLiteral("Exclusão de registro cancelada."), CaptionPerfilFiscal);
        Reinicia();
        return;
    }
    const QString id = QString(edtId->text()).remove(u',').trimmed();
    bool inteiro = false;
    id.toLongLong(&inteiro);
    if (inteiro)
    {
        const QString descricao =
            QStringLiteral(" Cód.Perfil_Fiscal ") + id + QStringLiteral("  Descrição ") + edtDescricaoPerfil->text();
        QString retorno;
        ResultadoLog resultado;
        if (!conecta(meios().banco) || !passoBanco(this, {.local = LocalSelectPerfilFiscal},
                                                   [&] {
                                                       resultado = fiscal::excluiPerfilComLog(
                                                           meios().banco, m_faces.alteracoes, id, descricao, retorno);
                                                   }))
            return;
        // only the function's "Ok" means the profile is gone
        if (const db::FunctionAnswer resposta = db::answerOf(retorno); !resposta)
            Mensagem(resposta.text, CaptionPerfilFiscal);
        else if (!resultado)
            Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."), CaptionPerfilFiscal);
        else
        {
            Mensagem(QStringLiteral("Registro de perfil excluido com sucesso.\n") + resposta.text, CaptionPerfilFiscal);
        }
    }
    Reinicia();
}

void TfrmPerfilFiscal::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    Repouso();
    cmbDescPerfil->setCurrentIndex(-1);
    Limpa();
    semAlterar();
}

void TfrmPerfilFiscal::Reinicia()
{
    Repouso();
    CarregaPerfis();
    Limpa();
    semAlterar();
    desconecta(meios().banco);
}

void TfrmPerfilFiscal::closeEvent(QCloseEvent *event)
{
    desconecta(meios().banco);
    TCrudPadrao::closeEvent(event);
}
