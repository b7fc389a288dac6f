/*
 * Window that maintains departments and their sections as a two-level tree and can also serve as a
 * picker. forma hands the shared arvore the texts and the callbacks for search, loading, deletion
 * and saving; the window itself adds the picture and the remote printing flag. Choosing a node
 * runs NovosCampos, which reads those two from the database. A chosen picture file waits in
 * caminhoImagem and imagemPendente until incluir or alterar writes it or btnDesfazClick drops it.
 * Database work goes through short-lived DepSecSql objects on the window's connection.
 */
#include "registries/departamentos/frm_DepSec.h"

#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "registries/comum/Conexao.h"
#include "registries/departamentos/dados/DepSecSql.h"

#include <QCheckBox>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTreeWidget>

using namespace departamentos;
using namespace janelas;

using registros::conecta;
using registros::desconecta;

namespace
{
const QString TituloValidacaoDepSec = QStringLiteral("Validação DepSec");
const QString LocalSelectDepSec = QStringLiteral("Erro Select frm_DepSec, DepSec");
const QString LocalDeleteDepSec = QStringLiteral("Erro Delete frm_DepSec, DepSec");
// the department's description is read as the central module's look-up logged it
const QString LocalDescDepartamento = QStringLiteral("BuscaBanco em DataModulo1");
const QString NaoExisteDepSec = QStringLiteral("Este id de categoria não existe no sistema");

QString textoNoDepSec(const DepSec &d)
{
    // Transfere cuts this text by position: six characters of code, three of separator, then the
    // description. A change to the format must be made there too.
    return d.codigo + QStringLiteral(" - ") + d.descSec;
}
} // namespace

// Runs while the constructor's initializer list builds arvore, before setupUi has created the
// widgets. It may therefore only capture this in the callbacks, not touch a widget itself.
registros::Arvore::Forma TfrmDepSec::forma()
{
    return {.nome = QStringLiteral("frmDepSec"),
            .titulo = QStringLiteral("Cadastro de Departamento / Seções"),
            .rotuloBusca = QStringLiteral("Digite uma Seção ou parte desta."),
            .totalBusca = QStringLiteral("Total de DepSec encontradas: "),
            .tituloValidacao = TituloValidacaoDepSec,
            .tituloEscolha = QStringLiteral("Exclusão de DepSec"),
            .tituloExclusao = QStringLiteral("Exclusão DepSec"),
            .localDelete = LocalDeleteDepSec,
            .naoExiste = NaoExisteDepSec,
            .falhaLeitura = {.local = LocalSelectDepSec},
            .falhaAlteracao = {.local = {}, .titulo = {}},
            .busca =
                [this](const QString &texto)
            {
                QStringList itens;
                for (const DepSec &d : DepSecSql(meios().banco.conexao()).busca(texto))
                    itens << textoNoDepSec(d);
                return itens;
            },
            .leArvore =
                [this]
            {
                // Reading and building are split: the query runs now, and the returned function
                // keeps its own copy of the rows and works only on the tree.
                const QList<DepSec> linhas = DepSecSql(meios().banco.conexao()).lista();
                return std::function<qsizetype()>([this, linhas] { return montaArvore(linhas); });
            },
            .iniciaAlteracao =
                [this](const QString &id)
            {
                if (const std::optional<Extras> e = DepSecSql(meios().banco.conexao()).extras(id))
                    mostraImagem(e->imagem);
            },
            .confereExclusao =
                [this](const QString &id)
            {
                // The first value says whether the code is registered, the second whether sections
                // hang under it; the second query runs only when the first finds the row.
                const bool existe = DepSecSql(meios().banco.conexao()).existe(id);
                return std::pair{existe, existe && DepSecSql(meios().banco.conexao()).temSecoes(id)};
            },
            .exclui = [this](const QString &id) { DepSecSql(meios().banco.conexao()).exclui(id); },
            .incluir = [this] { return incluir(); },
            .alterar = [this] { return alterar(); }};
}

TfrmDepSec::TfrmDepSec(QWidget *parent, const janelas::MeiosJanela &m) : TCrudPadrao(parent, m), arvore(*this, forma())
{
    // Must come before the connections below, which use the button and the trees.
    setupUi();
    arvore.liga(
        [this]
        {
            // the section's picture and remote printing follow the node chosen in the tree
            const auto escolheu = [this]
            {
                // The current item is null when the tree is emptied, and there is then nothing to
                // read.
                if (arvore.tvCategoria->currentItem())
                    NovosCampos();
            };
            connect(arvore.tvCategoria, &QTreeWidget::currentItemChanged, this, escolheu);
            // Clicking the node that is already current sends no currentItemChanged, so the click
            // is connected as well and reads the data again.
            connect(arvore.tvCategoria, &QTreeWidget::itemClicked, this, escolheu);
            connect(btc_Imagem, &QPushButton::clicked, this, &TfrmDepSec::btc_ImagemClick);
            // A focused tree receives key presses before the window does; the filter lets
            // eventFilter see Esc first.
            arvore.tvCategoria->installEventFilter(this);
            arvore.tvBusca->installEventFilter(this);
        });
}

TfrmDepSec::~TfrmDepSec() = default;

void TfrmDepSec::setupUi()
{
    setMaxLength(arvore.edtBusca, 40);
    edtCategoria = new QLineEdit(this);
    // Digits only, with a space as the blank character. The point belongs to the mask, so text()
    // of an untouched field is "." and not empty; incluir therefore checks the whole form of the
    // code.
    edtCategoria->setInputMask(QStringLiteral("99.999; "));
    edtCategoria->setMaximumWidth(edtCategoria->fontMetrics().horizontalAdvance(QStringLiteral("00.000")) + 40);
    edtDescCategoria = new QLineEdit(this);
    defineCampos({{.widget = edtCategoria,
                   .rotulo = QStringLiteral("Departamento/ Seção"),
                   .chave = true,
                   .limpaEmRepouso = true},
                  {.widget = edtDescCategoria,
                   .rotulo = QStringLiteral("Descrição"),
                   .limite = 40,
                   .limpaEmRepouso = true,
                   .tecla = [](QObject *, QChar &k) { k = k.toUpper(); },
                   .estica = 1}});
    // Takes the two edits, so they must exist by now.
    arvore.criaArvore(edtCategoria, edtDescCategoria);
    Img_Produto01 = new QLabel(this);
    Img_Produto01->setFixedSize(160, 160);
    // The picture is stretched to the fixed square, without keeping its proportions.
    Img_Produto01->setScaledContents(true);
    Img_Produto01->setFrameShape(QFrame::StyledPanel);
    btc_Imagem = new TColorButton(QStringLiteral("Seleciona Imagem"), this);
    btc_Imagem->setObjectName(QStringLiteral("btc_Imagem"));
    chk1 = new QCheckBox(QStringLiteral("Imprime Impressora Remota"), this);
    arvore.dispoe(
        [this]
        {
            auto *imagem = new QVBoxLayout;
            imagem->addWidget(Img_Produto01);
            imagem->addWidget(btc_Imagem);
            imagem->addWidget(chk1);
            imagem->addStretch(1);
            return imagem;
        });
}

void TfrmDepSec::showEvent(QShowEvent *event)
{
    TCrudPadrao::showEvent(event);
    arvore.FormShow();
}

void TfrmDepSec::closeEvent(QCloseEvent *event)
{
    arvore.FormClose();
    TCrudPadrao::closeEvent(event);
}

void TfrmDepSec::keyPressEvent(QKeyEvent *event)
{
    // Serves Esc when the focus is outside the trees; the return keeps the base class from
    // handling the same key.
    if (event->key() == Qt::Key_Escape)
    {
        close();
        return;
    }
    TCrudPadrao::keyPressEvent(event);
}

bool TfrmDepSec::eventFilter(QObject *watched, QEvent *event)
{
    // Esc on either tree closes the window (the picker's way out)
    if ((watched == arvore.tvCategoria || watched == arvore.tvBusca) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
    {
        close();
        // Answering true ends the event here, so neither the tree nor keyPressEvent acts on the
        // same Esc.
        return true;
    }
    return TCrudPadrao::eventFilter(watched, event);
}

std::optional<consulta::Codigo> TfrmDepSec::escolhida() const
{
    // Answers what the edits hold at this moment and is never nullopt, even when they are blank.
    return consulta::Codigo{edtCategoria->text(), edtDescCategoria->text()};
}

qsizetype TfrmDepSec::montaArvore(const QList<DepSec> &linhas)
{
    // each section under its own department; one whose department is missing stays at the top
    QHash<QString, QTreeWidgetItem *> departamentos;
    // Relies on the rows coming in code order: 05.000 sorts before 05.012, so the department's
    // node is already in the hash when its section looks for it.
    for (const DepSec &d : linhas)
    {
        const QString dep = departamentoDe(d.codigo);
        // A row whose code is not NN.SSS gets no node, yet the returned count includes it.
        if (dep.isEmpty())
            continue;
        QTreeWidgetItem *pai = dep == d.codigo ? nullptr : departamentos.value(dep);
        auto *no = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvore.tvCategoria);
        no->setText(0, textoNoDepSec(d));
        if (dep == d.codigo)
            departamentos.insert(dep, no);
    }
    return linhas.size();
}

void TfrmDepSec::Transfere()
{
    const QString &texto = arvore.pSelectText;
    if (texto.isEmpty())
        return;
    // From "05.012 - BEBIDAS" the first six characters give 05.012, and position 9 skips the
    // separator. The 40 matches the length limit of the description edit.
    edtCategoria->setText(texto.left(6));
    edtDescCategoria->setText(texto.mid(9, 40));
}

void TfrmDepSec::mostraImagem(const QByteArray &bytes)
{
    QImage imagem;
    // The image format is detected from the bytes. Empty or unreadable bytes clear the label, so a
    // section without a picture does not go on showing the one before.
    if (imagem.loadFromData(bytes))
        Img_Produto01->setPixmap(QPixmap::fromImage(imagem));
    else
        Img_Produto01->clear();
}

void TfrmDepSec::limpaImagem()
{
    Img_Produto01->clear();
    // The path is what incluir and alterar test, so clearing it makes the next save carry no
    // picture.
    caminhoImagem.clear();
    imagemPendente.clear();
}

void TfrmDepSec::NovosCampos()
{
    const QString id = arvore.codigo().trimmed();
    std::optional<Extras> e;
    // The picture and the check box are touched only after a row was read; on a failed connection,
    // a failed read or an unknown code they stay as they are.
    if (!conecta(meios().banco) ||
        !passoBanco(this, {.local = {}, .titulo = {}}, [&] { e = DepSecSql(meios().banco.conexao()).extras(id); }))
        return;
    if (!e)
        return;
    mostraImagem(e->imagem);
    chk1->setChecked(e->impRemoto);
}

void TfrmDepSec::btc_ImagemClick()
{
    const QString arquivo = ui::openFileName(QStringLiteral("Selecione a Imagem"), programdir::path(),
                                             QStringLiteral("JPEG (*.jpg)"), this);
    // Cancelling keeps a picture chosen earlier.
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // never more than the limit in memory: a file that fills it is too big
    const QByteArray bytes = f.read(TamanhoMaximoImagem);
    // The read stops at the limit, so a full buffer means a file of 140000 bytes or more; one of
    // 139999 is accepted.
    if (bytes.size() >= TamanhoMaximoImagem)
    {
        Mensagem(QStringLiteral("O tamanho máximo da imagem não deve ultrapassar 140 Kbytes."),
                 QStringLiteral("Cadastro de produto."));
        return;
    }
    mostraImagem(bytes);
    // Nothing goes to the database yet. The save uses the bytes kept here and does not open the
    // file again.
    caminhoImagem = arquivo;
    imagemPendente = bytes;
}

void TfrmDepSec::Habilita()
{
    // Only inclusion and alteration open the picture button and the check box; other states get
    // the base class's handling alone.
    if (pBotao != janelas::Estado::Inclui && pBotao != janelas::Estado::Altera)
    {
        TCrudPadrao::Habilita();
        return;
    }
    TCrudPadrao::Habilita();
    arvore.trava();
    btc_Imagem->setVisible(true);
    chk1->setEnabled(true);
}

void TfrmDepSec::Desabilita()
{
    TCrudPadrao::Desabilita();
    arvore.solta();
    // Undoes what Habilita opened, so a picture can be chosen only during an edit.
    btc_Imagem->setVisible(false);
    chk1->setEnabled(false);
}

bool TfrmDepSec::incluir()
{
    const QString id = arvore.codigo().trimmed();
    const QString descricao = edtDescCategoria->text();
    // Asks for a full NN.SSS code, a description that is not blank and a department other than 00:
    // 00.010 is refused, 01.010 passes.
    if (departamentoDe(id).isEmpty() || descricao.trimmed().isEmpty() || id.startsWith(QStringLiteral("00")))
    {
        Mensagem(QStringLiteral("Informe corretamente o id(Completo) e a descrição do Departamento / Seção"),
                 TituloValidacaoDepSec);
        return false;
    }
    bool existe = false;
    const Falha falha{.local = LocalSelectDepSec, .titulo = {}};
    // existe starts as false, so a failed read must end the inclusion here or it would pass for a
    // free code.
    if (!passoBanco(this, falha, [&] { existe = DepSecSql(meios().banco.conexao()).existe(id); }))
        return false;
    if (existe)
    {
        Mensagem(QStringLiteral("Este id de categoria já existe no sistema"));
        return false;
    }
    const QString departamento = departamentoDe(id);
    // A department's own description fills both columns. A section such as 05.012 takes desc_dep
    // from the row 05.000 instead, so that row must exist first.
    QString descDep = descricao;
    if (departamento != id)
    {
        std::optional<QString> lida;
        // A failed read and a missing department both end in the same message, and nothing is
        // written.
        if (!passoBanco(this, soRegistro(LocalDescDepartamento),
                        [&] { lida = DepSecSql(meios().banco.conexao()).descDepartamento(departamento); }) ||
            !lida)
        {
            Mensagem(QStringLiteral("Categoria sem Instância Superior"));
            return false;
        }
        descDep = *lida;
    }
    // Filled by position, so the order must follow the fields of Gravacao. The picture starts as
    // nullopt, which inclui stores as NULL.
    Gravacao g{id, descDep, descricao, TFuncGerais::Dat_Car(relogio::hoje()), chk1->isChecked(), std::nullopt};
    if (!caminhoImagem.isEmpty())
        g.imagem = imagemPendente;
    if (!passoBanco(this, falha, [&] { DepSecSql(meios().banco.conexao()).inclui(g); }))
        return false;
    Mensagem(QStringLiteral("Registro gravado com sucesso"));
    // Reached only after a successful save; a failed one keeps the chosen picture for another try.
    limpaImagem();
    return true;
}

bool TfrmDepSec::alterar()
{
    const QString id = arvore.codigo().trimmed();
    // The department's description stays empty because altera does not write it.
    Gravacao g{id,          {}, edtDescCategoria->text(), TFuncGerais::Dat_Car(relogio::hoje()), chk1->isChecked(),
               std::nullopt};
    if (!caminhoImagem.isEmpty())
        g.imagem = imagemPendente;
    qint64 linhas = 0;
    if (!passoBanco(this, {.local = LocalDeleteDepSec, .titulo = {}},
                    [&] { linhas = DepSecSql(meios().banco.conexao()).altera(g); }))
        return false;
    // The update ran but matched no row, so the code is not in the table; the pending picture is
    // kept.
    if (linhas == 0)
    {
        Mensagem(NaoExisteDepSec, TituloValidacaoDepSec);
        return false;
    }
    Mensagem(QStringLiteral("Registro alterado com sucesso"), QStringLiteral("Acesso ao Banco"));
    limpaImagem();
    return true;
}

void TfrmDepSec::btnDesfazClick()
{
    // Drops the pending picture, so that it cannot go into a later save of another code.
    limpaImagem();
    arvore.btnDesfazClick();
}
