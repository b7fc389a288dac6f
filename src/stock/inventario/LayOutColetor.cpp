#include "stock/inventario/LayOutColetor.h"

#include "core/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"
#include "stock/inventario/JanelaInventario.h"
#include "stock/inventario/dados/InventarioSql.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace inventario;

namespace
{
constexpr int LinhasIniciaisLayout = 10;
const QString TituloLayOut = QStringLiteral("LayOut Coletor");
} // namespace

TLayOutColetor::TLayOutColetor(bool delimitado, QWidget *parent) : TCrudPadraoGrid(parent), m_delimitado(delimitado)
{
    resize(delimitado ? 720 : 1080, 520);
    m_campos = new QGridLayout;
    layoutPrincipal()->insertLayout(1, m_campos);
    edtNome = new QLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    setMaxLength(edtNome, 30);
    edtNome->setMinimumWidth(220);
    poe(QStringLiteral("LayOut"), edtNome, 0, 0);
    StringGrid->verticalHeader()->setDefaultSectionSize(22);
    connect(StringGrid, &QAbstractItemView::clicked, this, &TLayOutColetor::StringGridClick);
}

void TLayOutColetor::poe(const QString &rotulo, QWidget *campo, int linha, int coluna)
{
    m_campos->addWidget(janelas::rotulo(rotulo, this), linha * 2, coluna);
    m_campos->addWidget(campo, linha * 2 + 1, coluna);
}

int TLayOutColetor::digitos(const QLineEdit *e)
{
    return TFuncGerais::So_NumerosT(e->text()).toInt();
}

void TLayOutColetor::showEvent(QShowEvent *event)
{
    TCrudPadraoGrid::showEvent(event);
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

void TLayOutColetor::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

void TLayOutColetor::FormShow()
{
    Repouso();
    preencheTabelaNoGrid();
    StringGrid->setRow(1);
    Clicou(1);
    if (!TFormBase::dados().AcessoPerfil(objectName(), windowTitle()))
        close();
}

void TLayOutColetor::FormClose()
{
    fechaConsultaCompartilhada(TFormBase::dados());
    TFormBase::dados().Desconecta();
    setAttribute(Qt::WA_DeleteOnClose);
}

bool TLayOutColetor::preencheTabelaNoGrid()
{
    TFuncGerais::DesenhaGrid(*StringGrid);
    const int colunas = StringGrid->ColCount();
    QStringList titulos;
    for (int c = 0; c < colunas; ++c)
        titulos << StringGrid->Cells(c, 0);
    TFuncGerais::LimpaGrid(*StringGrid, LinhasIniciaisLayout);
    StringGrid->setRows(0, titulos);
    QList<QStringList> lista;
    const bool ok = janelas::passoBanco(this, janelas::semLeitura(),
                                        [&]
                                        {
                                            if (!janelas::conecta(this))
                                                throw janelas::erroSemConexao();
                                            InventarioSql dados(TFormBase::dados().FDConnection1);
                                            lista = linhas(dados);
                                        });
    StringGrid->setRowCount(qMax(LinhasIniciaisLayout, int(lista.size()) + 1));
    for (int i = 0; i < lista.size(); ++i)
        StringGrid->setRows(i + 1, lista[i]);
    fechaConsultaCompartilhada(TFormBase::dados());
    TFormBase::dados().Desconecta();
    return ok;
}

void TLayOutColetor::StringGridClick()
{
    if (pBotao == janelas::Estado::Repouso)
        Clicou(StringGrid->Row());
}

void TLayOutColetor::Habilita()
{
    edtNome->setEnabled(pBotao == janelas::Estado::Inclui);
    for (QWidget *w : campos())
        w->setEnabled(true);
    StringGrid->setEnabled(false);
}

void TLayOutColetor::Desabilita()
{
    edtNome->setEnabled(false);
    for (QWidget *w : campos())
        w->setEnabled(false);
    StringGrid->setEnabled(true);
}

void TLayOutColetor::btnNovoClick()
{
    TCrudPadraoGrid::btnNovoClick();
    MudaEstado(janelas::Estado::Inclui);
    edtNome->clear();
    for (QLineEdit *e : limpaNoNovo())
        e->clear();
    Habilita();
    edtNome->setFocus();
}

void TLayOutColetor::btnEditarClick()
{
    if (edtNome->text().trimmed().size() <= 2)
    {
        Mensagem(QStringLiteral("Selecione um registro Válido"), TituloLayOut);
        Repouso();
        return;
    }
    MudaEstado(janelas::Estado::Altera);
    Habilita();
    if (!campos().isEmpty())
        campos().first()->setFocus();
}

void TLayOutColetor::btnDeletarClick()
{
    if (edtNome->text().trimmed().size() <= 2)
    {
        Mensagem(QStringLiteral("Selecione um registro Válido"), TituloLayOut);
        Repouso();
        return;
    }
    if (Confirma(QStringLiteral("Tem certeza que deseja excluir o registro ???")))
    {
        MudaEstado(janelas::Estado::Exclui);
        btnSalvarClick();
    }
    else
        Mensagem(QStringLiteral("Exclusão de registro cancelada."), TituloLayOut);
    Repouso();
    preencheTabelaNoGrid();
}

bool TLayOutColetor::nomeValido()
{
    edtNome->setText(edtNome->text().toUpper());
    if (edtNome->text().trimmed().size() < 3)
    {
        Mensagem(QStringLiteral("Informe Corretamente um Nome para o LayOut"), TituloLayOut);
        return false;
    }
    return true;
}

bool TLayOutColetor::nomeLivre()
{
    if (pBotao != janelas::Estado::Inclui)
        return true;
    bool existe = false;
    // an unread name counts as free, as it always did
    janelas::passoBanco(
        this, janelas::semLeitura(),
        [&]
        {
            if (!janelas::conecta(this))
                throw janelas::erroSemConexao();
            existe = InventarioSql(TFormBase::dados().FDConnection1).existeLayout(m_delimitado, edtNome->text());
        });
    if (existe)
        Mensagem(QStringLiteral("LayOut Já Cadastrado"), QStringLiteral("Inclusão de LayOut"));
    return !existe;
}

void TLayOutColetor::btnSalvarClick()
{
    if ((pBotao == janelas::Estado::Inclui || pBotao == janelas::Estado::Altera) && !valida())
        return;
    if (pBotao != janelas::Estado::Inclui && pBotao != janelas::Estado::Altera && pBotao != janelas::Estado::Exclui)
        return;
    if (!janelas::conecta(this))
        return;
    // only shown, in the window's own words
    const auto falha = [this](const db::DbError &e) -> janelas::Falha
    {
        return {.local = {},
                .texto = falhaGravacao(janelas::textoErro(e)),
                .titulo = janelas::TituloConexao,
                .registra = false,
                .desconecta = false};
    };
    if (!janelas::passoBancoPorErro(this, falha,
                                    [&]
                                    {
                                        InventarioSql dados(TFormBase::dados().FDConnection1);
                                        if (pBotao == janelas::Estado::Exclui)
                                            dados.apagaLayout(m_delimitado, edtNome->text());
                                        else
                                            grava(dados);
                                    }))
        return;
    Mensagem(QStringLiteral("Registro Atualizado com sucesso"), QStringLiteral("Cadastro LayOut Coletores"));
    Repouso();
    preencheTabelaNoGrid();
}

void TLayOutColetor::btnDesfazClick()
{
    TCrudPadraoGrid::btnDesfazClick();
    Repouso();
}
