#include "pos/terminais/frm_PDVLoja.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/terminais/dados/TerminaisSql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace janelas;

namespace
{
const QString TituloPdvLoja = QStringLiteral("Cadastro de PDV");

// "yyyy-mm-dd" as the grid shows it, to "dd/mm/yyyy".
QString dataDaGrade(const QString &t)
{
    return t.size() < 10 ? QString() : t.mid(8, 2) + u'/' + t.mid(5, 2) + u'/' + t.mid(0, 4);
}
} // namespace

TfrmPDVLoja::TfrmPDVLoja(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m)
    : TCrudPadraoGrid(parent, m), m_faces(m)
{
    setupUi();
    connect(cmbLojas, &QComboBox::activated, this, [this] { cmbLojasChange(); });
    connect(StringGrid, &QAbstractItemView::clicked, this, [this] { StringGridClick(); });
    FormCreate();
}

TfrmPDVLoja::~TfrmPDVLoja() = default;

void TfrmPDVLoja::setupUi()
{
    setObjectName(QStringLiteral("frmPDVLoja"));
    setWindowTitle(QStringLiteral("Cadastro de PDVs da Loja"));
    resize(760, 560);

    cmbLojas = new QComboBox(this);
    edtId = new QLineEdit(this);
    edtId->setReadOnly(true);
    edtPDV = new QLineEdit(this);
    edtUltCom = new QLineEdit(this);
    edtDataSolicita = new QLineEdit(this);
    edtHoraSolicita = new QLineEdit(this);
    edtDataCarga = new QLineEdit(this);
    edtHoraCarga = new QLineEdit(this);
    for (QLineEdit *e : {edtUltCom, edtDataSolicita, edtHoraSolicita, edtDataCarga, edtHoraCarga})
        e->setReadOnly(true);
    // the store chooses the list shown: it stays open at rest
    defineCampos({{.widget = cmbLojas, .repousa = false},
                  {.widget = edtId, .automatico = true},
                  {.widget = edtPDV, .limite = 3, .chave = true, .vazio = QStringLiteral("0"), .numeros = true},
                  {.widget = edtUltCom, .automatico = true},
                  {.widget = edtDataSolicita, .automatico = true},
                  {.widget = edtHoraSolicita, .automatico = true},
                  {.widget = edtDataCarga, .automatico = true},
                  {.widget = edtHoraCarga, .automatico = true}});
    lbl17 = new QLabel(this);
    lbl17->setAlignment(Qt::AlignCenter);

    auto *g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Loja:"), this), 0, 0);
    g->addWidget(cmbLojas, 0, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Id:"), this), 1, 0);
    g->addWidget(edtId, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Número do PDV:"), this), 1, 2);
    g->addWidget(edtPDV, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Última comunicação:"), this), 2, 0);
    g->addWidget(edtUltCom, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Data da solicitação:"), this), 3, 0);
    g->addWidget(edtDataSolicita, 3, 1);
    g->addWidget(rotulo(QStringLiteral("Hora da solicitação:"), this), 3, 2);
    g->addWidget(edtHoraSolicita, 3, 3);
    g->addWidget(rotulo(QStringLiteral("Data da carga:"), this), 4, 0);
    g->addWidget(edtDataCarga, 4, 1);
    g->addWidget(rotulo(QStringLiteral("Hora da carga:"), this), 4, 2);
    g->addWidget(edtHoraCarga, 4, 3);
    g->addWidget(lbl17, 5, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    layoutPrincipal()->insertLayout(1, g);

    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    pos::desenhaGrade(StringGrid);
    montaGrade();
}

void TfrmPDVLoja::montaGrade()
{
    StringGrid->setColCount(8);
    TFuncGerais::LimpaGrid(*StringGrid, 2);
    montaTitulos(StringGrid, {{"Id.", 30},
                              {"Loja", 50},
                              {"PDV", 30},
                              {"Últ.Comunicação", 130},
                              {"Data solicitação", 100},
                              {"Hora solicitação", 100},
                              {"Data carga", 80},
                              {"Hora carga", 80}});
}

void TfrmPDVLoja::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

void TfrmPDVLoja::FormShow()
{
    Repouso();
    passou = false;
    pos::preencheLojas(cmbLojas, meios().sessao);
    Limpa();
    montaGrade();
    lbl17->clear();
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
        close();
}

void TfrmPDVLoja::FormClose()
{
    pos::fechaJanela(this, meios().banco);
}

void TfrmPDVLoja::Limpa()
{
    TCrudPadraoGrid::Limpa();
    pLoja.clear();
}

void TfrmPDVLoja::Habilita()
{
    Limpa();
    TCrudPadraoGrid::Habilita();
    StringGrid->setEnabled(false);
}

void TfrmPDVLoja::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
}

// Back to rest: no store, empty grid, the connection dropped.
void TfrmPDVLoja::emRepouso()
{
    Repouso();
    Limpa();
    montaGrade();
    lbl17->clear();
    fechaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
}

void TfrmPDVLoja::cmbLojasChange()
{
    pLoja = pos::lojaEscolhida(cmbLojas);
    if (!pLoja.isEmpty() && !meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(pos::semPermissao(pLoja), QStringLiteral("Seleção de Loja"));
        cmbLojas->setCurrentIndex(-1);
        pLoja.clear();
        if (cmbLojas->isVisible())
            cmbLojas->showPopup();
        return;
    }
    montaGrade();
    lbl17->clear();
    if (pLoja.isEmpty())
    {
        meios().banco.Desconecta();
        return;
    }
    if (!janelas::conecta(this))
        return;
    QList<QStringList> linhas;
    if (!passoBanco(this, semLeitura(), [&] { linhas = terminais::daLoja(meios().banco.conexao(), pLoja.toInt()); }))
        return;
    m_preenchendo = true;
    int n = 0;
    for (const QStringList &l : linhas)
    {
        ++n;
        if (n >= StringGrid->RowCount())
            StringGrid->setRowCount(n + 1);
        StringGrid->setRows(n, l);
    }
    m_preenchendo = false;
    lbl17->setText(QStringLiteral("Total de registros cadastrados: ") + QString::number(n));
    meios().banco.Desconecta();
}

void TfrmPDVLoja::StringGridClick()
{
    const int row = StringGrid->Row();
    if (m_preenchendo || row < 1 || StringGrid->Cells(1, row).trimmed().isEmpty())
        return;
    edtId->setText(StringGrid->Cells(0, row));
    cmbLojas->setCurrentIndex(pos::indiceDaLoja(cmbLojas, StringGrid->Cells(1, row).toInt()));
    pLoja = pos::lojaEscolhida(cmbLojas);
    edtPDV->setText(StringGrid->Cells(2, row));
    edtUltCom->setText(StringGrid->Cells(3, row));
    edtDataSolicita->setText(dataDaGrade(StringGrid->Cells(4, row)));
    edtHoraSolicita->setText(StringGrid->Cells(5, row));
    edtDataCarga->setText(dataDaGrade(StringGrid->Cells(6, row)));
    edtHoraCarga->setText(StringGrid->Cells(7, row));
}

void TfrmPDVLoja::btnNovoClick()
{
    TCrudPadraoGrid::btnNovoClick();
    Habilita();
    cmbLojas->setFocus();
}

void TfrmPDVLoja::btnEditarClick()
{
    Mensagem(QStringLiteral("Esta operação é proibida para cadastro de PDV´s."), TituloPdvLoja);
}

bool TfrmPDVLoja::validaPDV()
{
    pLoja = pos::lojaEscolhida(cmbLojas);
    if (pLoja.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione uma loja válida"), TituloPdvLoja);
        return false;
    }
    const QString texto = edtPDV->text().trimmed();
    if (texto.isEmpty())
    {
        Mensagem(QStringLiteral("Informe o número do PDV."), TituloPdvLoja);
        return false;
    }
    const int numero = TFuncGerais::So_NumerosT(texto).toInt();
    if (numero < 1 || numero > 889)
    {
        Mensagem(QStringLiteral("Proibido PDV menor que 1 e maior que 889."), TituloPdvLoja);
        return false;
    }
    if (numero > 99 && !passou)
    {
        if (Confirma(QStringLiteral("O número do PDV é maior que 99. Confirma esta informação?")))
            passou = true;
        return false;
    }
    if (!janelas::conecta(this))
        return false;
    bool existe = false;
    if (!passoBanco(this, semLeitura(),
                    [&] { existe = terminais::numeroUsado(meios().banco.conexao(), numero, pLoja.toInt()); }))
        return false;
    meios().banco.Desconecta();
    if (existe)
    {
        Mensagem(QStringLiteral("Existe um PDV cadastrado com o mesmo número nesta loja."), TituloPdvLoja);
        return false;
    }
    return true;
}

void TfrmPDVLoja::btnSalvarClick()
{
    if (pBotao != janelas::Estado::Inclui)
    {
        emRepouso();
        return;
    }
    if (!validaPDV())
        return;
    if (!meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(pos::semPermissao(pLoja), TituloPdvLoja);
        return;
    }
    if (!janelas::conecta(this))
        return;
    const QDateTime agora = relogio::agora();
    // a number taken meanwhile by another workstation lands here through the unique key
    if (!passoBanco(this,
                    {.local = {},
                     .texto = QStringLiteral("Não foi possível gravar %1"),
                     .titulo = QStringLiteral("Erro de gravação no Banco"),
                     .registra = false,
                     .desconecta = false},
                    [&]
                    {
                        terminais::inclui(meios().banco.conexao(), pLoja.toInt(),
                                          TFuncGerais::So_NumerosT(edtPDV->text()).toInt(), agora);
                    }))
        return;
    Mensagem(QStringLiteral("Registro gravado com sucesso"), TituloPdvLoja);
    // back to rest with the store kept and its list read again, so the saved terminal shows
    const int loja = cmbLojas->currentIndex();
    emRepouso();
    cmbLojas->setCurrentIndex(loja);
    cmbLojasChange();
}

void TfrmPDVLoja::btnDeletarClick()
{
    pLoja = pos::lojaEscolhida(cmbLojas);
    if (!meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(pos::semPermissao(pLoja), QStringLiteral("Seleção de Loja"));
        return;
    }
    const QString id = edtId->text().trimmed();
    if (id.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um registro na lista abaixo."), TituloPdvLoja);
        return;
    }
    if (!Confirma(QStringLiteral("Tem certeza que deseja excluir o registro ???")))
    {
        Mensagem(QStringLiteral("Exclusão de registro cancelada."), TituloPdvLoja);
        emRepouso();
        return;
    }
    bool numerico = false;
    id.toInt(&numerico);
    if (numerico)
    {
        ResultadoLog resultado;
        db::FunctionAnswer recusa{QStringLiteral("Ok"), true};
        // the deletion and its change-log row together; a terminal its closings or card sales name stays
        if (!passoBanco(this, semLeitura(),
                        [&]
                        { resultado = terminais::exclui(meios().banco.conexao(), m_faces.alteracoes, id, recusa); }))
            return;
        if (!recusa)
        {
            Mensagem(recusa.text, TituloPdvLoja);
            emRepouso();
            return;
        }
        if (!resultado)
        {
            // the change log failed and took the deletion back with it
            Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."), TituloConexao);
            return;
        }
        Mensagem(QStringLiteral("Registro excluido com sucesso."), TituloPdvLoja);
    }
    emRepouso();
}

void TfrmPDVLoja::btnDesfazClick()
{
    TCrudPadraoGrid::btnDesfazClick();
    Repouso();
    Limpa();
    StringGrid->setEnabled(true);
}
