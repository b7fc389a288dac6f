/*
 * Keeps the NCM table through a list and two fields, with the state in pBotao deciding what Save
 * does. A click on the list copies an entry into the fields; New empties and opens them; Edit
 * first rereads the record and stores its log snapshot in m_antes, which Save later passes to the
 * logged update. Deletion asks, rereads and deletes with its log row. Finished operations go
 * through descanso, which drops the snapshot, clears the fields and disconnects, while a failed
 * save returns early and keeps what was typed.
 */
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

Falha semConexaoNcm(std::function<void()> depois = {})
{
    return janelas::semConexao(LocalNcm, std::move(depois));
}

// Puts the dots in an eight-digit code: 01012100 becomes 0101.21.00, the shape of the input mask
// of mskNCM.
QString comPontos(const QString &codigo)
{
    return codigo.left(4) + u'.' + codigo.mid(4, 2) + u'.' + codigo.mid(6, 2);
}
} // namespace

TfrmNCM::TfrmNCM(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m) : TCrudPadrao(parent, m), m_faces(m)
{
    setupUi();
    FormCreate();
}

TfrmNCM::~TfrmNCM() = default;

void TfrmNCM::setupUi()
{
    setObjectName(QStringLiteral("frmNCM"));
    setWindowTitle(CaptionNCM);
    resize(900, 560);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    // The lambda in le uses the connection as it stands and returns rows of two cells, code then
    // description. item joins them into a caption such as "01012100 | Cavalos", which listaClick
    // takes apart again, so cell order and separator must change in both places.
    defineLista({.total = QStringLiteral("Total de códigos de NCM cadastradas: "),
                 .le =
                     [this]
                 {
                     QList<QStringList> linhas;
                     for (const Ncm &n : FiscalSql(meios().banco.conexao()).ncms())
                         linhas << QStringList{n.codigo, n.descricao};
                     return linhas;
                 },
                 .item = [](const QStringList &l) { return l[0] + SeparadorNCM + l[1]; },
                 .falha = semConexaoNcm(),
                 .aoLado = true,
                 .acesso = [this] { return meios().acessos.AcessoPerfil(objectName(), CaptionNCM); },
                 .aoMostrar = [this] { Limpa(); },
                 .aoClicar = [this] { listaClick(); },
                 .aoFechar = [this] { meios().banco.Desconecta(); }});
    lstNcm = lista().caixa();
    lstNcm->setObjectName(QStringLiteral("lstNcm"));
    lbl3 = lista().total();
    mskNCM = new QLineEdit(this);
    mskNCM->setObjectName(QStringLiteral("mskNCM"));
    // The mask keeps out anything but digits, yet lets an unfinished code stand; that is why Save
    // counts the digits itself.
    mskNCM->setInputMask(QStringLiteral("9999.99.99"));
    mskNCM->setMaximumWidth(120);
    edtDescNcm = new QLineEdit(this);
    edtDescNcm->setObjectName(QStringLiteral("edtDescNcm"));
    defineCampos({{.widget = mskNCM, .chave = true}, {.widget = edtDescNcm, .limite = 1000}});

    auto *campos = new QGridLayout;
    campos->addWidget(rotulo(QStringLiteral("Código NCM"), this), 0, 0);
    campos->addWidget(mskNCM, 1, 0);
    campos->addWidget(rotulo(QStringLiteral("Descrição do código de NCM"), this), 2, 0);
    campos->addWidget(edtDescNcm, 3, 0);
    campos->setRowStretch(4, 1);
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(lstNcm, 3);
    corpo->addLayout(campos, 2);
    layoutPrincipal()->insertLayout(1, corpo, 1);
}

QString TfrmNCM::codigo() const
{
    // An empty masked field still returns its dots, "..", so a test for an empty or complete code
    // has to use these digits and not the field's text.
    return So_Numeros(mskNCM->text());
}

void TfrmNCM::Habilita()
{
    TCrudPadrao::Habilita();
    // A click on the list overwrites both fields. During an edit that would put another code
    // beside the snapshot in m_antes, so the list is locked while the fields are open.
    lstNcm->setEnabled(false);
}

void TfrmNCM::Desabilita()
{
    TCrudPadrao::Desabilita();
    lstNcm->setEnabled(true);
}

void TfrmNCM::listaClick()
{
    const QListWidgetItem *item = lstNcm->currentItem();
    if (!item)
        return;
    // In "01012100 | Cavalos" the separator starts at 8 and is three characters long: the text
    // before it is the code, shown with dots as 0101.21.00, and the description starts at 11.
    const QString texto = item->text();
    edtDescNcm->setText(texto.mid(texto.lastIndexOf(SeparadorNCM) + SeparadorNCM.size()));
    mskNCM->setText(comPontos(texto.left(texto.indexOf(SeparadorNCM)).trimmed()));
}

// The common end of save and delete. The snapshot goes first, so the next alteration cannot be
// logged against this record's old values; reloading the list belongs before this call, as the
// connection is released here.
void TfrmNCM::descanso()
{
    m_antes = {};
    Repouso();
    Limpa();
    meios().banco.Desconecta();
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
    // The description stands for the selection: when it is empty no entry has been taken from the
    // list, and the window goes back to rest without touching the database.
    if (edtDescNcm->text().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um NCM na lista ao lado"), TituloAlteracao);
        Repouso();
        return;
    }
    // Kept in a local so that the existence check and the snapshot are made for the same code.
    const QString cod = codigo();
    std::optional<Ncm> lido;
    if (!janelas::conecta(this) || !passoBanco(this, semConexaoNcm([this] { Repouso(); }),
                                               [&] { lido = FiscalSql(meios().banco.conexao()).ncm(cod); }))
        return;
    if (!lido)
    {
        // nothing enabled: Save and Undo only return to rest
        Mensagem(QStringLiteral("Não foi encontrado o código de NCM no sistema"), TituloAlteracao);
        meios().banco.Desconecta();
        return;
    }
    // Taken while the fields are still closed, so the snapshot is the record as stored, before
    // anything is typed over it.
    if (!passoBanco(this, semConexaoNcm([this] { Repouso(); }),
                    [&] { fiscal::antesNcm(m_faces.alteracoes, cod, m_antes); }))
        return;
    Habilita();
    edtDescNcm->setFocus();
    // No connection is held while the user types; Save opens it again.
    meios().banco.Desconecta();
}

void TfrmNCM::btnSalvarClick()
{
    // Save has three branches: insert, update and plain return to rest. The update also needs the
    // description field enabled, because an Edit that found no record stays in the alteration
    // state with its fields closed, and must not write.
    if (pBotao == janelas::Estado::Inclui)
    {
        if (edtDescNcm->text().isEmpty())
        {
            Mensagem(QStringLiteral("Informe o código de NCM e sua descrição"), TituloValidacaoNCM);
            return;
        }
        const QString cod = codigo();
        // An unfinished entry such as 0101.2 comes to five digits and is refused here, before any
        // database access.
        if (cod.size() != 8)
        {
            Mensagem(QStringLiteral("Informe o código de NCM corretamente"), TituloValidacaoNCM);
            return;
        }
        std::optional<Ncm> existente;
        if (!janelas::conecta(this) ||
            !passoBanco(this, semConexaoNcm(), [&] { existente = FiscalSql(meios().banco.conexao()).ncm(cod); }))
            return;
        // A code already present is left as it is: the message is shown, nothing is written, and
        // the window returns to rest with the fields cleared.
        if (existente)
            Mensagem(QStringLiteral("Este código de NCM já existe no sistema"), TituloValidacaoNCM);
        else
        {
            // On failure the return skips descanso, so the typed code and description remain for
            // another try.
            if (!passoBanco(this, semConexaoNcm(),
                            [&] { FiscalSql(meios().banco.conexao()).incluiNcm(cod, edtDescNcm->text()); }))
                return;
            Mensagem(QStringLiteral("Registro gravado com sucesso"), TituloValidacaoNCM);
            lista().recarrega();
        }
        descanso();
    }
    else if (pBotao == janelas::Estado::Altera && edtDescNcm->isEnabled())
    {
        // The text for the log holds the new values, with the code in its dotted form; the old
        // ones travel in m_antes.
        const QString complemento =
            QStringLiteral(" NCM: ") + mskNCM->text() + QStringLiteral("  Descrição: ") + edtDescNcm->text();
        // Two separate answers come back: passoBanco tells whether the database step ran, and
        // resultado tells how the logged update ended. The second means something only after the
        // first has succeeded.
        ResultadoLog resultado;
        if (!janelas::conecta(this) ||
            !passoBanco(this, semConexaoNcm(),
                        [&] {
                            resultado = fiscal::alteraNcmComLog(meios().banco, m_faces.alteracoes, m_antes,
                                                                edtDescNcm->text(), complemento);
                        }))
            return;
        // No row updated is told apart from a log failure. The former ends the edit through
        // descanso; the latter returns with the fields open and m_antes intact, so Save can be
        // pressed again.
        if (resultado.nada())
            Mensagem(RegistroNaoEncontrado, TituloAlteracao);
        else if (!resultado)
        {
            // the change log failed and took the alteration back with it
            Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), TituloValidacaoNCM);
            return;
        }
        else
        {
            Mensagem(QStringLiteral("Registro alterado com sucesso"), TituloValidacaoNCM);
            lista().recarrega();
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
        // The record is read again after the confirmation, since the list may be older than the
        // table; a code that has gone meanwhile gets a message and no log row.
        const QString cod = codigo();
        std::optional<Ncm> lido;
        if (!janelas::conecta(this) || !passoBanco(this, semConexaoNcm([this] { Repouso(); }),
                                                   [&] { lido = FiscalSql(meios().banco.conexao()).ncm(cod); }))
            return;
        if (!lido)
            Mensagem(QStringLiteral("Não foi encontrado o código do NCM no sistema"), TituloExclusaoNCM);
        else
        {
            // Built from the fields before the deletion, because descanso clears them and the log
            // row needs the code and description of what was removed.
            const QString descricao =
                QStringLiteral(" NCM: ") + mskNCM->text() + QStringLiteral("  Descrição: ") + edtDescNcm->text();
            ResultadoLog resultado;
            if (!passoBanco(this, semConexaoNcm([this] { Repouso(); }),
                            [&] {
                                resultado =
                                    fiscal::excluiNcmComLog(meios().banco, m_faces.alteracoes, lido->codigo, descricao);
                            }))
                return;
            // A log failure means the deletion was not kept either. Unlike a failed alteration, it
            // still ends in descanso, as there is no typed text to save.
            if (!resultado)
                Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."), TituloExclusaoNCM);
            else
            {
                Mensagem(QStringLiteral("Registro excluído com sucesso"), TituloExclusaoNCM);
                lista().recarrega();
            }
        }
    }
    descanso();
}

void TfrmNCM::btnDesfazClick()
{
    // Drops the snapshot of the abandoned edit, so it cannot serve as the starting record of a
    // later one.
    m_antes = {};
    TCrudPadrao::btnDesfazClick();
    Repouso();
    Limpa();
}
