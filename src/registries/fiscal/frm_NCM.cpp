#include "registries/fiscal/frm_NCM.h"

#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "registries/fiscal/Comum.h"
#include "registries/fiscal/dados/FiscalSql.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

TfrmNCM *frmNCM = nullptr;

using namespace fiscal;
using namespace janelas;

namespace
{
const QString CaptionNCM = QStringLiteral("Cadastro de NCM");
const QString TituloAlteracao = QStringLiteral("Alteração NCM");
const QString TituloValidacaoNCM = QStringLiteral("Validação NCM");
const QString TituloExclusaoNCM = QStringLiteral("Exclusão NCM");
const QString SeparadorNCM = QStringLiteral(" | ");
const QString LocalNcm = QStringLiteral("Erro frm_NCM, Ncm");

Falha semConexao(std::function<void()> depois = {})
{
    return {.local = LocalNcm,
            .texto = QStringLiteral("Sem Conexão com Banco de Dados"),
            .titulo = QStringLiteral("Conexão com Banco"),
            .depois = std::move(depois)};
}

FiscalSql dadosNCM()
{
    return FiscalSql(DataModulo1->FDConnection1);
}

QString comPontos(const QString &codigo)
{
    return codigo.left(4) + u'.' + codigo.mid(4, 2) + u'.' + codigo.mid(6, 2);
}
} // namespace

TfrmNCM::TfrmNCM(QWidget *parent) : TCrudPadrao(parent)
{
    setupUi();
    connect(lstNcm, &QListWidget::itemClicked, this, [this] { lstNcmClick(); });
    FormCreate();
}

TfrmNCM::~TfrmNCM()
{
    if (frmNCM == this)
        frmNCM = nullptr;
}

void TfrmNCM::setupUi()
{
    setObjectName(QStringLiteral("frmNCM"));
    setWindowTitle(CaptionNCM);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(900, 560);

    lstNcm = new QListWidget(this);
    lstNcm->setObjectName(QStringLiteral("lstNcm"));
    mskNCM = new QLineEdit(this);
    mskNCM->setObjectName(QStringLiteral("mskNCM"));
    mskNCM->setInputMask(QStringLiteral("9999.99.99"));
    mskNCM->setMaximumWidth(120);
    edtDescNcm = new QLineEdit(this);
    edtDescNcm->setObjectName(QStringLiteral("edtDescNcm"));
    setMaxLength(edtDescNcm, 1000);
    lbl3 = new QLabel(this);

    auto *campos = new QGridLayout;
    campos->addWidget(rotulo(QStringLiteral("Código NCM"), this), 0, 0);
    campos->addWidget(mskNCM, 1, 0);
    campos->addWidget(rotulo(QStringLiteral("Descrição do código de NCM"), this), 2, 0);
    campos->addWidget(edtDescNcm, 3, 0);
    campos->setRowStretch(4, 1);
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(lstNcm, 3);
    corpo->addLayout(campos, 2);
    layoutPrincipal()->addLayout(corpo, 1);
    layoutPrincipal()->addWidget(lbl3);
}

QString TfrmNCM::codigo() const
{
    return So_Numeros(mskNCM->text());
}

void TfrmNCM::Limpa()
{
    mskNCM->clear();
    edtDescNcm->clear();
}

void TfrmNCM::Habilita()
{
    mskNCM->setEnabled(pBotao == janelas::Estado::Inclui);
    edtDescNcm->setEnabled(true);
    lstNcm->setEnabled(false);
}

void TfrmNCM::Desabilita()
{
    mskNCM->setEnabled(false);
    edtDescNcm->setEnabled(false);
    lstNcm->setEnabled(true);
}

void TfrmNCM::showEvent(QShowEvent *event)
{
    TCrudPadrao::showEvent(event);
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

void TfrmNCM::FormShow()
{
    Repouso();
    Limpa();
    CarregaLista();
    if (DataModulo1 && !DataModulo1->AcessoPerfil(objectName(), CaptionNCM))
        close();
}

void TfrmNCM::CarregaLista()
{
    lstNcm->clear();
    QList<Ncm> ncms;
    if (!conecta() || !passoBanco(this, semConexao(), [&] { ncms = dadosNCM().ncms(); }))
        return;
    for (const Ncm &n : std::as_const(ncms))
        lstNcm->addItem(n.codigo + SeparadorNCM + n.descricao);
    lbl3->setText(QStringLiteral("Total de códigos de NCM cadastradas: ") + QString::number(ncms.size()));
    desconecta();
}

void TfrmNCM::lstNcmClick()
{
    const QListWidgetItem *item = lstNcm->currentItem();
    if (!item)
        return;
    const QString texto = item->text();
    edtDescNcm->setText(texto.mid(texto.lastIndexOf(SeparadorNCM) + SeparadorNCM.size()));
    mskNCM->setText(comPontos(texto.left(texto.indexOf(SeparadorNCM)).trimmed()));
}

void TfrmNCM::descanso()
{
    Repouso();
    Limpa();
    desconecta();
}

void TfrmNCM::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    Limpa();
    Habilita();
    mskNCM->setFocus();
}

void TfrmNCM::btnEditarClick()
{
    TCrudPadrao::btnEditarClick();
    if (edtDescNcm->text().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um NCM na lista ao lado"), TituloAlteracao);
        Repouso();
        return;
    }
    const QString cod = codigo();
    std::optional<Ncm> lido;
    if (!conecta() || !passoBanco(this, semConexao([this] { Repouso(); }), [&] { lido = dadosNCM().ncm(cod); }))
        return;
    if (!lido)
    {
        // nothing enabled: Save and Undo only return to rest
        Mensagem(QStringLiteral("Não foi encontrado o código de NCM no sistema"), TituloAlteracao);
        desconecta();
        return;
    }
    if (!passoBanco(this, semConexao([this] { Repouso(); }),
                    [&]
                    {
                        DataModulo1->TransfCampos(QStringLiteral("Ncm"));
                        DataModulo1->TransfDados(fiscal::FiscalSql::sqlRegistroNcm(), cod, 1,
                                                 {{QStringLiteral("id"), cod}});
                    }))
        return;
    Habilita();
    edtDescNcm->setFocus();
    desconecta();
}

void TfrmNCM::btnSalvarClick()
{
    if (pBotao == janelas::Estado::Inclui)
    {
        if (edtDescNcm->text().isEmpty())
        {
            Mensagem(QStringLiteral("Informe o código de NCM e sua descrição"), TituloValidacaoNCM);
            return;
        }
        const QString cod = codigo();
        if (cod.size() != 8)
        {
            Mensagem(QStringLiteral("Informe o código de NCM corretamente"), TituloValidacaoNCM);
            return;
        }
        std::optional<Ncm> existente;
        if (!conecta() || !passoBanco(this, semConexao(), [&] { existente = dadosNCM().ncm(cod); }))
            return;
        if (existente)
            Mensagem(QStringLiteral("Este código de NCM já existe no sistema"), TituloValidacaoNCM);
        else
        {
            if (!passoBanco(this, semConexao(), [&] { dadosNCM().incluiNcm(cod, edtDescNcm->text()); }))
                return;
            Mensagem(QStringLiteral("Registro gravado com sucesso"), TituloValidacaoNCM);
            CarregaLista();
        }
        descanso();
    }
    else if (pBotao == janelas::Estado::Altera && edtDescNcm->isEnabled())
    {
        const QString cod = codigo();
        qint64 alterados = 0;
        if (!conecta() ||
            !passoBanco(this, semConexao(), [&] { alterados = dadosNCM().alteraNcm(cod, edtDescNcm->text()); }))
            return;
        if (alterados == 0)
            Mensagem(RegistroNaoEncontrado, TituloAlteracao);
        else
        {
            DataModulo1->logAlt.complemento =
                QStringLiteral(" NCM: ") + mskNCM->text() + QStringLiteral("  Descrição: ") + edtDescNcm->text();
            passoBanco(this, semConexao(),
                       [&] {
                           DataModulo1->TransfDados(fiscal::FiscalSql::sqlRegistroNcm(), cod, 2,
                                                    {{QStringLiteral("id"), cod}});
                       });
            Mensagem(QStringLiteral("Registro alterado com sucesso"), TituloValidacaoNCM);
            CarregaLista();
        }
        descanso();
    }
    else
        descanso();
}

void TfrmNCM::btnDeletarClick()
{
    // The window's own question replaces the base's.
    MudaEstado(janelas::Estado::Exclui);
    if (codigo().isEmpty() || edtDescNcm->text().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um código de NCM na lista abaixo"), TituloExclusaoNCM);
        Limpa();
        Repouso();
        return;
    }
    if (!Confirma(QStringLiteral("Tem certeza que deseja excluir o registro ???")))
        Mensagem(QStringLiteral("Registro não deletado"), TituloExclusaoNCM);
    else
    {
        const QString cod = codigo();
        std::optional<Ncm> lido;
        if (!conecta() || !passoBanco(this, semConexao([this] { Repouso(); }), [&] { lido = dadosNCM().ncm(cod); }))
            return;
        if (!lido)
            Mensagem(QStringLiteral("Não foi encontrado o código do NCM no sistema"), TituloExclusaoNCM);
        else
        {
            if (!passoBanco(this, semConexao([this] { Repouso(); }), [&] { dadosNCM().excluiNcm(lido->codigo); }))
                return;
            DataModulo1->logAlt.tabela = QStringLiteral("Ncm");
            passoBanco(this, semConexao(),
                       [&]
                       {
                           DataModulo1->TransfDados(QStringLiteral(" NCM: ") + mskNCM->text() +
                                                        QStringLiteral("  Descrição: ") + edtDescNcm->text(),
                                                    cod, 3);
                       });
            Mensagem(QStringLiteral("Registro excluído com sucesso"), TituloExclusaoNCM);
            CarregaLista();
        }
    }
    descanso();
}

void TfrmNCM::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    Repouso();
    Limpa();
}

void TfrmNCM::FormClose()
{
    desconecta();
}

void TfrmNCM::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}
