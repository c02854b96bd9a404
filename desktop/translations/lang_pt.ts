<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT" sourcelanguage="zh_CN">
<context>
    <name>BoardDrop</name>
    <message>
        <source>这台设备还没有配置文件，操作无法放置。请先用“+”创建配置文件，再拖入操作。</source>
        <translation>Este dispositivo ainda não tem perfil, por isso a ação não pode ser colocada. Crie primeiro um perfil com «+» e depois arraste a ação novamente.</translation>
    </message>
    <message>
        <source>操作未能保存到此按键，请重试。</source>
        <translation>Não foi possível guardar a ação neste controlo. Tente novamente.</translation>
    </message>
    <message>
        <source>文件夹键和文件夹的返回键保留自己的操作，不能被替换。</source>
        <translation>Uma tecla de pasta e a tecla de voltar de uma pasta mantêm a sua própria ação; ela não pode ser substituída.</translation>
    </message>
    <message>
        <source>这是一个按键：旋钮的操作不能放在这里。</source>
        <translation>Isto é uma tecla: a ação de um botão rotativo não pode ser colocada aqui.</translation>
    </message>
    <message>
        <source>这是一个旋钮：按键的操作不能放在这里。</source>
        <translation>Isto é um botão rotativo: a ação de uma tecla não pode ser colocada aqui.</translation>
    </message>
    <message>
        <source>这个操作属于另一种控件，不能放在这里。</source>
        <translation>Esta ação pertence a outro tipo de controlo e não pode ser colocada aqui.</translation>
    </message>
    <message>
        <source>这个操作不能放进多项操作。</source>
        <translation>Esta ação não pode ser colocada numa multiação.</translation>
    </message>
    <message>
        <source>这台设备不支持这个操作。</source>
        <translation>Este dispositivo não suporta esta ação.</translation>
    </message>
    <message>
        <source>只能在同一个配置文件中交换操作。</source>
        <translation>As ações só podem ser trocadas dentro do mesmo perfil.</translation>
    </message>
    <message>
        <source>多项操作中的操作只能在同一个多项操作中交换。</source>
        <translation>As ações de uma multiação só podem ser trocadas dentro dessa multiação.</translation>
    </message>
    <message>
        <source>操作所需的文件未能复制，此按键保持不变。请确认磁盘有可用空间。</source>
        <translation>Não foi possível copiar um ficheiro de que a ação precisa; a tecla ficou como estava. Verifique se o disco tem espaço livre.</translation>
    </message>
    <message>
        <source>这里没有可以编辑的操作，未做任何更改。</source>
        <translation>Não há aqui nenhuma ação para editar; nada foi alterado.</translation>
    </message>
</context>
<context>
    <name>DeckInUseNotice</name>
    <message>
        <source>已被其他应用程序使用</source>
        <translation>Em uso por outro aplicativo</translation>
    </message>
    <message>
        <source>已连接的设备正被其他应用程序使用，该应用程序退出后即在此连接</source>
        <translation>Um dispositivo conectado está em uso por outro aplicativo. Ele se conecta aqui assim que esse aplicativo for fechado.</translation>
    </message>
</context>
<context>
    <name>ActionDelayEditorClass</name>
    <message>
        <source>延迟：</source>
        <translation>Atraso:</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
</context>
<context>
    <name>ActionRingGuide</name>
    <message>
        <source>唤醒预设弹窗</source>
        <translation>Abrir pop-up de perfis</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>只需要按下视窗按钮，即可显示唤醒预设弹窗。</source>
        <translation>Basta premir o botão Vista para mostrar o pop-up de perfis.</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>使用光标选择您想要执行的操作，并点击它，就可切换预设文件。</source>
        <translation>Use o cursor para selecionar a ação pretendida e clique nela para mudar de perfil.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Concluir</translation>
    </message>
</context>
<context>
    <name>AiAgentStateSyncDialog</name>
    <message>
        <source>是否启用 Agent 状态同步？</source>
        <translation>Ativar a sincronização do estado do Agent?</translation>
    </message>
    <message>
        <source>激活此功能，需开启 Agent 状态同步</source>
        <translation>Para usar esta funcionalidade, ative a sincronização do estado do Agent</translation>
    </message>
    <message>
        <source>将 AI 工具的会话状态同步至支持的设备，方便你在设备上查看。
后续可在设置中开关此功能。</source>
        <translation>Sincroniza o estado da sessão das ferramentas de IA com os dispositivos compatíveis, para o poder ver no dispositivo.
Pode ligar ou desligar esta função mais tarde nas Definições.</translation>
    </message>
    <message>
        <source>启用后</source>
        <translation>Quando ativado</translation>
    </message>
    <message>
        <source>读取会话信息，仅用于设备展示</source>
        <translation>As informações da sessão são lidas apenas para apresentação no dispositivo</translation>
    </message>
    <message>
        <source>所有数据均在本机处理，不会上传至服务器</source>
        <translation>Todos os dados são processados localmente e nunca são enviados para um servidor</translation>
    </message>
    <message>
        <source>暂不开启</source>
        <translation>Agora não</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Ligar</translation>
    </message>
    <message>
        <source>我已阅读并同意 </source>
        <translation>Li e aceito a </translation>
    </message>
    <message>
        <source>《Tavelo Studio 隐私政策》</source>
        <translation>Política de Privacidade do Tavelo Studio</translation>
    </message>
</context>
<context>
    <name>ApplicationWidget</name>
    <message>
        <source>选择应用程序</source>
        <translation>Selecionar aplicação</translation>
    </message>
</context>
<context>
    <name>AudioMixer</name>
    <message>
        <source>类型：</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Definir</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>来源：</source>
        <translation>Fonte:</translation>
    </message>
    <message>
        <source>模式：</source>
        <translation>Modo:</translation>
    </message>
    <message>
        <source>静音/取消静音</source>
        <translation>Silenciar / Ativar som</translation>
    </message>
    <message>
        <source>按下将麦克风静音</source>
        <translation>Pressione para silenciar o microfone</translation>
    </message>
    <message>
        <source>按下开始讲话</source>
        <translation>Pressione para falar</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation>Unidade de ajuste:</translation>
    </message>
</context>
<context>
    <name>AudioMixerVolume</name>
    <message>
        <source>来源：</source>
        <translation>Fonte:</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation>Unidade de ajuste:</translation>
    </message>
</context>
<context>
    <name>BaseDialog</name>
    <message>
        <source>确认</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>BaseEditor</name>
    <message>
        <source>该插件已下架</source>
        <translation>Este plug-in já não está disponível</translation>
    </message>
    <message>
        <source>网络异常，请稍后重试</source>
        <translation>Erro de rede. Tente novamente mais tarde</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</source>
        <translation>Imagens (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
    <message>
        <source>图片不符规格，请使用：≤%1像素，≤%2KB</source>
        <translation>A imagem não cumpre os requisitos. Utilize: ≤%1 píxeis, ≤%2 KB</translation>
    </message>
    <message>
        <source>此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片</source>
        <translation>Este GIF é demasiado grande para abrir. Escolha uma imagem mais pequena ou com menos fotogramas.</translation>
    </message>
</context>
<context>
    <name>BaseEditorClass</name>
    <message>
        <source>：</source>
        <translation>:</translation>
    </message>
    <message>
        <source>此动作缺少插件</source>
        <translation>Falta o plug-in desta ação</translation>
    </message>
    <message>
        <source>马上查看</source>
        <translation>Ver agora</translation>
    </message>
    <message>
        <source>标题：</source>
        <translation>Título:</translation>
    </message>
    <message>
        <source>请输入标题</source>
        <translation>Introduza um título</translation>
    </message>
    <message>
        <source>该设备不支持此插件</source>
        <translation>Este dispositivo não suporta este plug-in</translation>
    </message>
</context>
<context>
    <name>BaseWidget</name>
    <message>
        <source>退出</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>为%1添加预设文件</source>
        <translation>Adicionar perfil para %1</translation>
    </message>
</context>
<context>
    <name>BluetoothGuideDlg</name>
    <message>
        <source>如何连接设备</source>
        <translation>Como conectar o dispositivo</translation>
    </message>
    <message>
        <source>添加蓝牙设备 &gt;</source>
        <translation>Adicionar BT &gt;</translation>
    </message>
    <message>
        <source>在电脑蓝牙打开状态下：&lt;br/&gt;&lt;b&gt;Step1：&lt;/b&gt;打开设备的开关；&lt;br/&gt;&lt;b&gt;Step2：&lt;/b&gt;长按设备“蓝牙切换键”，设备背面的指示灯开始快速闪烁，&lt;br/&gt;设备进入配对状态；</source>
        <translation>Com o Bluetooth do computador ligado:&lt;br/&gt;&lt;b&gt;Step1:&lt;/b&gt; Ligue o dispositivo;&lt;br/&gt;&lt;b&gt;Step2:&lt;/b&gt; Mantenha premida a tecla de Bluetooth do dispositivo até o indicador traseiro piscar rapidamente;&lt;br/&gt;o dispositivo entra no modo de emparelhamento;</translation>
    </message>
    <message>
        <source>1.打开系统设置，然后点击蓝牙。&lt;br/&gt;2.在设备列表中选择要连接的设备并点击连接。&lt;br/&gt;3.按照屏幕说明完成配对。</source>
        <translation>1.Abra as Definições do Sistema e clique em Bluetooth.&lt;br/&gt;2.Selecione o dispositivo a ligar na lista e clique em Ligar.&lt;br/&gt;3.Siga as instruções no ecrã para concluir o emparelhamento.</translation>
    </message>
</context>
<context>
    <name>Chapter</name>
    <message>
        <source>名称：</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>插入自定义标记名称...</source>
        <translation>Inserir nome de marcador personalizado...</translation>
    </message>
    <message>
        <source>自动编号：</source>
        <translation>Numeração automática:</translation>
    </message>
    <message>
        <source>需要OBS Studio 30.2.0或更新版本。请升级OBS Studio。</source>
        <translation>Requer o OBS Studio 30.2.0 ou mais recente. Atualize o OBS Studio.</translation>
    </message>
    <message>
        <source>录制格式&quot;%1&quot;可能不支持章节标记。请在OBS Studio录制输出设置中选择&quot;Hybrid MP4&quot;</source>
        <translation>O formato de gravação &quot;%1&quot; pode não suportar marcadores de capítulo. Selecione &quot;Hybrid MP4&quot; nas configurações de saída de gravação do OBS Studio.</translation>
    </message>
    <message>
        <source>如需添加标记，请先开始录制。</source>
        <translation>Para adicionar um marcador, inicie a gravação primeiro.</translation>
    </message>
</context>
<context>
    <name>ConfirmDialogImpl</name>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>当前电脑蓝牙未打开，请开启蓝牙。</source>
        <translation>O Bluetooth deste computador está desligado. Ligue o Bluetooth.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Ligar</translation>
    </message>
    <message>
        <source>确定是否删除该预设文件？</source>
        <translation>Eliminar este perfil?</translation>
    </message>
    <message>
        <source>版本升级</source>
        <translation>Atualização de versão</translation>
    </message>
    <message>
        <source>有了新版本，快去更新吧~</source>
        <translation>Está disponível uma nova versão. Atualize já!</translation>
    </message>
    <message>
        <source>加载失败</source>
        <translation>Falha ao carregar</translation>
    </message>
    <message>
        <source>退出并重新打开</source>
        <translation>Sair e reabrir</translation>
    </message>
</context>
<context>
    <name>CopyTextLabel</name>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
</context>
<context>
    <name>CreateCompenent</name>
    <message>
        <source>创建</source>
        <translation>Criar</translation>
    </message>
</context>
<context>
    <name>CreateWidget</name>
    <message>
        <source>创建默认预设文件</source>
        <translation>Criar perfil predefinido</translation>
    </message>
    <message>
        <source>为%1创建空白预设文件</source>
        <translation>Criar perfil vazio para %1</translation>
    </message>
</context>
<context>
    <name>CustomIconWidget</name>
    <message>
        <source>修改图标</source>
        <translation>Alterar ícone</translation>
    </message>
    <message>
        <source>图标预览</source>
        <translation>Pré-visualização do ícone</translation>
    </message>
    <message>
        <source>重新上传</source>
        <translation>Carregar novamente</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Imagem</translation>
    </message>
</context>
<context>
    <name>CustomMenu</name>
    <message>
        <source>`</source>
        <translation>`</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>[</source>
        <translation>[</translation>
    </message>
    <message>
        <source>]</source>
        <translation>]</translation>
    </message>
    <message>
        <source>;</source>
        <translation>;</translation>
    </message>
    <message>
        <source>&apos;</source>
        <translation>&apos;</translation>
    </message>
    <message>
        <source>\</source>
        <translation>\</translation>
    </message>
    <message>
        <source>,</source>
        <translation>,</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
</context>
<context>
    <name>DInfoHelper</name>
    <message>
        <source>拖动插件到这…</source>
        <translation>Arraste um plug-in para aqui…</translation>
    </message>
    <message>
        <source>插件不支持</source>
        <translation>Plug-in não suportado</translation>
    </message>
    <message>
        <source>插件丢失</source>
        <translation>Plug-in em falta</translation>
    </message>
</context>
<context>
    <name>DeckBoard</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
</context>
<context>
    <name>DeviceControlItem</name>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Colar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>DialBoard</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>DialComboGuideDialog</name>
    <message>
        <source>组合操作引导</source>
        <translation>Guia da operação combinada</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>添加并配置组合操作功能</source>
        <translation>Adicionar e configurar a operação combinada</translation>
    </message>
    <message>
        <source>打开 Tavelo Studio，把「组合操作」插件拖到 Dial 空白按键，绑定 CW（顺时针）、CCW（逆时针）对应的功能。</source>
        <translation>Abra o Tavelo Studio, arraste o plug-in «Operação combinada» para uma tecla vazia do Dial e atribua as funções de CW (sentido horário) e CCW (sentido anti-horário).</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>硬件触发组合操作</source>
        <translation>Acionar a operação combinada no hardware</translation>
    </message>
    <message>
        <source>长按已绑定的按键，同时顺时针转旋钮触发「CW 热键」，逆时针转触发「CCW 热键」。</source>
        <translation>Mantenha premida a tecla atribuída e rode o botão rotativo no sentido horário para acionar o «atalho CW» ou no sentido anti-horário para acionar o «atalho CCW».</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Concluir</translation>
    </message>
</context>
<context>
    <name>DialDevice</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
</context>
<context>
    <name>DialLabelWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Colar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>拖动插件到这…</source>
        <translation>Arraste um plug-in para aqui…</translation>
    </message>
</context>
<context>
    <name>DialSystemHotkeyEditor</name>
    <message>
        <source>按/轻按：</source>
        <translation>Premir/tocar:</translation>
    </message>
    <message>
        <source>旋转CW：</source>
        <translation>Rodar CW:</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>Rodar CCW:</translation>
    </message>
    <message>
        <source>按压旋转CW：</source>
        <translation>Premir e rodar CW:</translation>
    </message>
    <message>
        <source>按压旋转CCW：</source>
        <translation>Premir e rodar CCW:</translation>
    </message>
</context>
<context>
    <name>EditTextDialog</name>
    <message>
        <source>保存您的预设文件</source>
        <translation>Guardar o seu perfil</translation>
    </message>
    <message>
        <source>最多不可超过20个字符，已超出限定字数</source>
        <translation>Máximo de 20 caracteres; o limite foi excedido</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>网络异常，请稍后重试</source>
        <translation>Erro de rede. Tente novamente mais tarde</translation>
    </message>
    <message>
        <source>用户名或密码错误</source>
        <translation>Nome de utilizador ou palavra-passe incorretos</translation>
    </message>
    <message>
        <source>验证码不正确</source>
        <translation>Código de verificação incorreto</translation>
    </message>
    <message>
        <source>您的邮箱未被注册过，请先注册</source>
        <translation>Este endereço de e-mail não está registado. Registe-se primeiro</translation>
    </message>
    <message>
        <source>您的手机号码未被注册过，请先注册</source>
        <translation>Este número de telemóvel não está registado. Registe-se primeiro</translation>
    </message>
    <message>
        <source>您的手机号码已被注册过</source>
        <translation>Este número de telemóvel já está registado</translation>
    </message>
    <message>
        <source>您的邮箱已被注册过</source>
        <translation>Este endereço de e-mail já está registado</translation>
    </message>
    <message>
        <source>手机号格式不正确，请输入11位手机号</source>
        <translation>Formato de número de telemóvel inválido. Introduza um número de 11 dígitos</translation>
    </message>
    <message>
        <source>邮箱格式输入不正确</source>
        <translation>Formato de endereço de e-mail inválido</translation>
    </message>
    <message>
        <source>验证码格式不对,请输入6位数的验证码</source>
        <translation>Formato do código de verificação inválido. Introduza um código de 6 dígitos</translation>
    </message>
    <message>
        <source>密码格式输入错误，要求为：英文字母、数字、字符组合</source>
        <translation>Formato de palavra-passe inválido: combine letras, números e símbolos</translation>
    </message>
    <message>
        <source>未知错误码: %1</source>
        <translation>Código de erro desconhecido: %1</translation>
    </message>
</context>
<context>
    <name>Filter</name>
    <message>
        <source>来源：</source>
        <translation>Fonte:</translation>
    </message>
    <message>
        <source>过滤器：</source>
        <translation>Filtro:</translation>
    </message>
</context>
<context>
    <name>FontEditorClass</name>
    <message>
        <source>FontEditor</source>
        <translation>FontEditor</translation>
    </message>
    <message>
        <source>显示标题</source>
        <translation>Mostrar título</translation>
    </message>
    <message>
        <source>底部对齐</source>
        <translation>Alinhar em baixo</translation>
    </message>
    <message>
        <source>居中对齐</source>
        <translation>Centrar</translation>
    </message>
    <message>
        <source>顶部对齐</source>
        <translation>Alinhar em cima</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>IconLibraryWindow</name>
    <message>
        <source>删除图标包</source>
        <translation>Eliminar pacote de ícones</translation>
    </message>
    <message>
        <source>确定要删除图标包“%1”吗？</source>
        <translation>Eliminar o pacote de ícones «%1»?</translation>
    </message>
    <message>
        <source>图标库</source>
        <translation>Biblioteca de ícones</translation>
    </message>
    <message>
        <source>搜索图标</source>
        <translation>Pesquisar ícones</translation>
    </message>
    <message>
        <source>正在加载图标</source>
        <translation>A carregar ícones</translation>
    </message>
    <message>
        <source>未找到内容</source>
        <translation>Nenhum resultado encontrado</translation>
    </message>
    <message>
        <source>获取图标包</source>
        <translation>Obter pacotes de ícones</translation>
    </message>
</context>
<context>
    <name>InputDialogImpl</name>
    <message>
        <source>重命名你的预设文件</source>
        <translation>Mudar o nome do perfil</translation>
    </message>
    <message>
        <source>保存您的预设文件</source>
        <translation>Guardar o seu perfil</translation>
    </message>
    <message>
        <source>请输入预设名</source>
        <translation>Introduza o nome do perfil</translation>
    </message>
    <message>
        <source>最多不可超过40个字符，已超出限定字数</source>
        <translation>Máximo de 40 caracteres; o limite foi excedido</translation>
    </message>
</context>
<context>
    <name>ItemBeanButtonEditor</name>
    <message>
        <source>双击可换图标，支持多种格式</source>
        <translation>Faça duplo clique para mudar o ícone (vários formatos suportados)</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>Ícone</translation>
    </message>
    <message>
        <source>选择本地文件</source>
        <translation>Selecionar ficheiro local</translation>
    </message>
    <message>
        <source>打开图标库</source>
        <translation>Abrir biblioteca de ícones</translation>
    </message>
    <message>
        <source>重置为默认</source>
        <translation>Repor predefinição</translation>
    </message>
</context>
<context>
    <name>ItemBeanClass</name>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Colar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>ItemBeanView</name>
    <message>
        <source>ItemBean</source>
        <translation>ItemBean</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Colar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>移至文件夹</source>
        <translation>Mover para pasta</translation>
    </message>
    <message>
        <source>移至多项操作</source>
        <translation>Mover para multiação</translation>
    </message>
</context>
<context>
    <name>KevraKeyWidget</name>
    <message>
        <source>KevraKey</source>
        <translation>KevraKey</translation>
    </message>
</context>
<context>
    <name>KevraRingWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TX1</source>
        <translation>TX1</translation>
    </message>
    <message>
        <source>TX2</source>
        <translation>TX2</translation>
    </message>
</context>
<context>
    <name>KevraTalkWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>LumoraWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>灯：</source>
        <translation>Luz:</translation>
    </message>
    <message>
        <source>值：</source>
        <translation>Valor:</translation>
    </message>
    <message>
        <source>亮度：</source>
        <translation>Brilho:</translation>
    </message>
    <message>
        <source>色温：</source>
        <translation>Temperatura de cor:</translation>
    </message>
    <message>
        <source>步长：</source>
        <translation>Passo:</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>Cor:</translation>
    </message>
    <message>
        <source>光效：</source>
        <translation>Efeito:</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Grupo:</translation>
    </message>
    <message>
        <source>Light:</source>
        <translation>Luz:</translation>
    </message>
</context>
<context>
    <name>MediaSource</name>
    <message>
        <source>来源：</source>
        <translation>Fonte:</translation>
    </message>
    <message>
        <source>操作：</source>
        <translation>Ação:</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Reproduzir/Pausar</translation>
    </message>
    <message>
        <source>播放/停止</source>
        <translation>Reproduzir/Parar</translation>
    </message>
    <message>
        <source>播放/从头播放</source>
        <translation>Reproduzir / Reiniciar do início</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>媒体播放时间显示</source>
        <translation>Exibição do tempo de reprodução</translation>
    </message>
    <message>
        <source>播放时：</source>
        <translation>Durante a reprodução:</translation>
    </message>
    <message>
        <source>仅显示来源名称</source>
        <translation>Mostrar apenas o nome da fonte</translation>
    </message>
    <message>
        <source>显示正计时</source>
        <translation>Mostrar tempo decorrido</translation>
    </message>
    <message>
        <source>显示倒计时</source>
        <translation>Mostrar tempo restante</translation>
    </message>
</context>
<context>
    <name>MenuItemWidget</name>
    <message>
        <source>已连接</source>
        <translation>Ligado</translation>
    </message>
</context>
<context>
    <name>MultiActionListWidget</name>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Colar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>从右侧拖一个操作并将其放在此处。</source>
        <translation>Arraste uma ação da direita e largue-a aqui.</translation>
    </message>
</context>
<context>
    <name>MultiAndChildActionEditorClass</name>
    <message>
        <source>内容：</source>
        <translation>Conteúdo:</translation>
    </message>
    <message>
        <source>个操作</source>
        <translation>ações</translation>
    </message>
</context>
<context>
    <name>NaviGotoEditor</name>
    <message>
        <source>页码：</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>NaviSwitchEditor</name>
    <message>
        <source>配置文件：</source>
        <translation>Perfil:</translation>
    </message>
</context>
<context>
    <name>OpenAccessibilityWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Tavelo Studio需要访问辅助功能才能正常启用热键功能。</source>
        <translation>O Tavelo Studio precisa de acesso às funcionalidades de acessibilidade para ativar os atalhos de teclado.</translation>
    </message>
    <message>
        <source>打开系统偏好设置</source>
        <translation>Abrir Preferências do Sistema</translation>
    </message>
</context>
<context>
    <name>PathActionEditor</name>
    <message>
        <source>应用/文件：</source>
        <translation>Aplicação/ficheiro:</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenu</name>
    <message>
        <source>玩法设置</source>
        <translation>Definições rápidas</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenuV2</name>
    <message>
        <source>玩法设置</source>
        <translation>Definições rápidas</translation>
    </message>
</context>
<context>
    <name>PluginJsManager</name>
    <message>
        <source>Select File</source>
        <translation>Selecionar ficheiro</translation>
    </message>
</context>
<context>
    <name>PluginListTab</name>
    <message>
        <source>按键</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>旋钮</source>
        <translation>Botão rotativo</translation>
    </message>
</context>
<context>
    <name>PluginTranslations</name>
    <message>
        <source>IP地址</source>
        <translation>Endereço IP</translation>
    </message>
    <message>
        <source>验证</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>扫描局域网</source>
        <translation>Procurar na rede</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>扫描中</source>
        <translation>Procurando</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>验证中</source>
        <translation>Verificando</translation>
    </message>
    <message>
        <source>切换</source>
        <translation>Trocar</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Médio</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Baixo</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Próxima página</translation>
    </message>
    <message>
        <source>音量 -</source>
        <translation>Volume -</translation>
    </message>
    <message>
        <source>音量 +</source>
        <translation>Volume +</translation>
    </message>
    <message>
        <source>忙碌模式</source>
        <translation>Modo ocupado</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>未找到设备。</source>
        <translation>Nenhum dispositivo encontrado.</translation>
    </message>
    <message>
        <source>该IP下没有设备。</source>
        <translation>Nenhum dispositivo neste IP.</translation>
    </message>
</context>
<context>
    <name>PluginWidget</name>
    <message>
        <source>%1（启动失败）</source>
        <translation>%1 (falha ao iniciar)</translation>
    </message>
    <message>
        <source>启动失败：%1</source>
        <translation>Falha ao iniciar: %1</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Aplicação</translation>
    </message>
    <message>
        <source>Tavelo</source>
        <translation>Tavelo</translation>
    </message>
    <message>
        <source>1.0.1</source>
        <translation>1.0.1</translation>
    </message>
    <message>
        <source>选择插件</source>
        <translation>Selecionar plug-in</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>调试模式</source>
        <translation>Modo de depuração</translation>
    </message>
    <message>
        <source>加载</source>
        <translation>Carregar</translation>
    </message>
    <message>
        <source>重新加载插件</source>
        <translation>Recarregar plug-in</translation>
    </message>
    <message>
        <source>查看日志</source>
        <translation>Ver registo</translation>
    </message>
    <message>
        <source>删除选中的插件：%1？</source>
        <translation>Eliminar o plug-in selecionado: %1?</translation>
    </message>
    <message>
        <source>插件重新加载失败</source>
        <translation>Falha ao recarregar o plug-in</translation>
    </message>
    <message>
        <source>请先开启调试模式</source>
        <translation>Ative primeiro o modo de depuração</translation>
    </message>
    <message>
        <source>未找到该插件的日志文件</source>
        <translation>Não foi encontrado o ficheiro de registo deste plug-in</translation>
    </message>
    <message>
        <source>开启调试模式需要重启程序，是否立即重启？</source>
        <translation>Ativar o modo de depuração requer reiniciar a aplicação. Reiniciar agora?</translation>
    </message>
    <message>
        <source>取消调试模式需要重启程序，是否立即重启？</source>
        <translation>Desativar o modo de depuração requer reiniciar a aplicação. Reiniciar agora?</translation>
    </message>
    <message>
        <source>重启程序失败</source>
        <translation>Falha ao reiniciar a aplicação</translation>
    </message>
</context>
<context>
    <name>PluginWidgetTip</name>
    <message>
        <source>请启动 %1</source>
        <translation>Inicie o %1</translation>
    </message>
</context>
<context>
    <name>ProductCardWidget</name>
    <message>
        <source>立即查看</source>
        <translation>Ver agora</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>配置文件：</source>
        <translation>Perfil:</translation>
    </message>
</context>
<context>
    <name>ProfileCompenent</name>
    <message>
        <source>文件名称</source>
        <translation>Nome do ficheiro</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Mudar o nome</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>修改图标</source>
        <translation>Alterar ícone</translation>
    </message>
</context>
<context>
    <name>ProfileCreateDialog</name>
    <message>
        <source>导入配置</source>
        <translation>Importar perfil</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile *.zip)</source>
        <translation>tdProfile (*.taveloDeckProfile *.zip)</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>Perfil</translation>
    </message>
</context>
<context>
    <name>ProfileListWidget</name>
    <message>
        <source>预设文件</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>导出配置</source>
        <translation>Exportar perfil</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile)</source>
        <translation>tdProfile (*.taveloDeckProfile)</translation>
    </message>
</context>
<context>
    <name>ProfileManager</name>
    <message>
        <source>-副本</source>
        <translation>-cópia</translation>
    </message>
</context>
<context>
    <name>ProfileWidget</name>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Mudar o nome</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile *.zip *.taveloDeckProfilePack)</source>
        <translation>tdProfile (*.taveloDeckProfile *.zip *.taveloDeckProfilePack)</translation>
    </message>
    <message>
        <source>删除选中的%1？</source>
        <translation>Eliminar %1?</translation>
    </message>
    <message>
        <source>删除选中的%1个预设文件？</source>
        <translation>Eliminar os %1 perfis selecionados?</translation>
    </message>
    <message>
        <source>无</source>
        <translation>Nenhuma</translation>
    </message>
    <message>
        <source>其它...</source>
        <translation>Outra...</translation>
    </message>
    <message>
        <source>选择应用</source>
        <translation>Selecionar aplicação</translation>
    </message>
    <message>
        <source>Application (*.desktop)</source>
        <translation>Aplicação (*.desktop)</translation>
    </message>
    <message>
        <source>已存在跟该应用关联的预设文件,请重新选择</source>
        <translation>Já existe um perfil associado a esta aplicação. Selecione outra</translation>
    </message>
    <message>
        <source>默认预设文件</source>
        <translation>Perfil predefinido</translation>
    </message>
    <message>
        <source>您已将预设文件</source>
        <translation>Definiu o perfil</translation>
    </message>
    <message>
        <source>设为默认预设文件</source>
        <translation>como perfil predefinido</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>应用程序</source>
        <translation>Aplicação</translation>
    </message>
    <message>
        <source>将此文件设置为默认预设文件</source>
        <translation>Definir este perfil como predefinido</translation>
    </message>
    <message>
        <source>如果您尚未设置特定应用程序的预设文件，则将会显示此预设文件。</source>
        <translation>Se não tiver definido um perfil para uma aplicação específica, será mostrado este perfil.</translation>
    </message>
    <message>
        <source>请从左侧列表选择一个预设文件</source>
        <translation>Selecione um perfil na lista à esquerda</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;配置教程&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;Tutorial de configuração&lt;/a&gt;</translation>
    </message>
    <message>
        <source>多语言翻译导出</source>
        <translation>Exportar traduções multilingues</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Selecionar</translation>
    </message>
    <message>
        <source>当前预设的语言:</source>
        <translation>Idioma do perfil atual:</translation>
    </message>
    <message>
        <source>从服务器读取翻译表失败:%1</source>
        <translation>Falha ao ler a tabela de traduções do servidor: %1</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinês (simplificado)</translation>
    </message>
    <message>
        <source>繁体中文</source>
        <translation>Chinês (tradicional)</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>Inglês</translation>
    </message>
    <message>
        <source>日文</source>
        <translation>Japonês</translation>
    </message>
    <message>
        <source>德文</source>
        <translation>Alemão</translation>
    </message>
    <message>
        <source>葡萄牙语</source>
        <translation>Português</translation>
    </message>
    <message>
        <source>西班牙语</source>
        <translation>Espanhol</translation>
    </message>
    <message>
        <source>韩语</source>
        <translation>Coreano</translation>
    </message>
    <message>
        <source>找不到预设的文件夹</source>
        <translation>a pasta do perfil não foi encontrada</translation>
    </message>
    <message>
        <source>无法保存翻译表 %1。请检查预设的文件夹是否可以写入、磁盘是否已满，然后再导出一次。</source>
        <translation>Não foi possível guardar a tabela de tradução %1. Verifique se é possível escrever na pasta do perfil e se o disco não está cheio e, depois, exporte novamente.</translation>
    </message>
    <message>
        <source>请先选择要删除的配置文件。</source>
        <translation>Selecione primeiro os perfis a eliminar.</translation>
    </message>
    <message>
        <source>设备至少要保留一个配置文件，因此不能删除它的最后一个配置文件。</source>
        <translation>Um dispositivo mantém pelo menos um perfil, por isso o seu último perfil não pode ser eliminado.</translation>
    </message>
</context>
<context>
    <name>ProgressDialogImpl</name>
    <message>
        <source>下载</source>
        <translation>Transferir</translation>
    </message>
    <message>
        <source>Tavelo Studio软件更新中</source>
        <translation>A atualizar o Tavelo Studio</translation>
    </message>
</context>
<context>
    <name>Q3XWidgetStub</name>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Colar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>撤销</source>
        <translation>Anular</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Colar</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Reproduzir/pausa</translation>
    </message>
    <message>
        <source>下一曲</source>
        <translation>Faixa seguinte</translation>
    </message>
    <message>
        <source>上一曲</source>
        <translation>Faixa anterior</translation>
    </message>
    <message>
        <source>音量+</source>
        <translation>Volume+</translation>
    </message>
    <message>
        <source>音量-</source>
        <translation>Volume-</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>未知功能</source>
        <translation>Função desconhecida</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>正在上传...</source>
        <translation>A carregar...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>L-</source>
        <translation>L-</translation>
    </message>
    <message>
        <source>R-</source>
        <translation>R-</translation>
    </message>
    <message>
        <source>区分左/右修饰键</source>
        <translation>Distinguir modificadoras esquerda/direita</translation>
    </message>
    <message>
        <source>修饰键-仅热键</source>
        <translation>Teclas modificadoras (apenas atalhos)</translation>
    </message>
    <message>
        <source>字母数字</source>
        <translation>Alfanuméricas</translation>
    </message>
    <message>
        <source>数字小键盘</source>
        <translation>Teclado numérico</translation>
    </message>
    <message>
        <source>F 键</source>
        <translation>Teclas F</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Outras</translation>
    </message>
    <message>
        <source>正在观察键入的按键</source>
        <translation>A detetar as teclas premidas</translation>
    </message>
    <message>
        <source>请输入热键进行匹配</source>
        <translation>Introduza o atalho a associar</translation>
    </message>
    <message>
        <source>屏幕亮度+</source>
        <translation>Brilho do ecrã+</translation>
    </message>
    <message>
        <source>屏幕亮度-</source>
        <translation>Brilho do ecrã-</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>;</source>
        <translation>;</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>[</source>
        <translation>[</translation>
    </message>
    <message>
        <source>\</source>
        <translation>\</translation>
    </message>
    <message>
        <source>]</source>
        <translation>]</translation>
    </message>
    <message>
        <source>`</source>
        <translation>`</translation>
    </message>
    <message>
        <source>左方向</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右方向</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>上方向</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下方向</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>←</source>
        <translation>←</translation>
    </message>
    <message>
        <source>→</source>
        <translation>→</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>Espaço</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espaço</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>退格</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Home1</source>
        <translation>Início</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>PgUp</source>
        <translation>PgUp</translation>
    </message>
    <message>
        <source>PgDown</source>
        <translation>PgDown</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印机</source>
        <translation>Impressora</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>Executar</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Selecionar</translation>
    </message>
    <message>
        <source>⇧</source>
        <translation>⇧</translation>
    </message>
    <message>
        <source>⌃</source>
        <translation>⌃</translation>
    </message>
    <message>
        <source>⌥</source>
        <translation>⌥</translation>
    </message>
    <message>
        <source>⌘</source>
        <translation>⌘</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num Lock</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Scroll Lock</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>NumPad 0</source>
        <translation>NumPad 0</translation>
    </message>
    <message>
        <source>NumPad 1</source>
        <translation>NumPad 1</translation>
    </message>
    <message>
        <source>NumPad 2</source>
        <translation>NumPad 2</translation>
    </message>
    <message>
        <source>NumPad 3</source>
        <translation>NumPad 3</translation>
    </message>
    <message>
        <source>NumPad 4</source>
        <translation>NumPad 4</translation>
    </message>
    <message>
        <source>NumPad 5</source>
        <translation>NumPad 5</translation>
    </message>
    <message>
        <source>NumPad 6</source>
        <translation>NumPad 6</translation>
    </message>
    <message>
        <source>NumPad 7</source>
        <translation>NumPad 7</translation>
    </message>
    <message>
        <source>NumPad 8</source>
        <translation>NumPad 8</translation>
    </message>
    <message>
        <source>NumPad 9</source>
        <translation>NumPad 9</translation>
    </message>
    <message>
        <source>NumPad *</source>
        <translation>NumPad *</translation>
    </message>
    <message>
        <source>NumPad +</source>
        <translation>NumPad +</translation>
    </message>
    <message>
        <source>NumPad -</source>
        <translation>NumPad -</translation>
    </message>
    <message>
        <source>NumPad .</source>
        <translation>NumPad .</translation>
    </message>
    <message>
        <source>NumPad /</source>
        <translation>NumPad /</translation>
    </message>
    <message>
        <source>NumPad =</source>
        <translation>NumPad =</translation>
    </message>
    <message>
        <source>NumPad 回车</source>
        <translation>Enter do teclado numérico</translation>
    </message>
    <message>
        <source>NumPad Enter</source>
        <translation>Enter do teclado numérico</translation>
    </message>
    <message>
        <source>NumPad 清除</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>NumPad Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>鼠标左键</source>
        <translation>Botão esquerdo do mouse</translation>
    </message>
    <message>
        <source>鼠标中键</source>
        <translation>Botão do meio do mouse</translation>
    </message>
    <message>
        <source>鼠标右键</source>
        <translation>Botão direito do mouse</translation>
    </message>
    <message>
        <source>鼠标滚轮上</source>
        <translation>Roda do mouse para cima</translation>
    </message>
    <message>
        <source>鼠标滚轮下</source>
        <translation>Roda do mouse para baixo</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile)</source>
        <translation>tdProfile (*.taveloDeckProfile)</translation>
    </message>
    <message>
        <source>请选择是否要替换此操作?</source>
        <translation>Pretende substituir esta ação?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>不再询问.</source>
        <translation>Não perguntar novamente</translation>
    </message>
    <message>
        <source>视窗</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>Definição de fundo</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Pré-visualização</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Saída</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>Alcunha</translation>
    </message>
    <message>
        <source> 该插件已存在,不用安装</source>
        <translation> Este plug-in já está instalado.</translation>
    </message>
    <message>
        <source> 下载失败,请重试</source>
        <translation> A transferência falhou, tente novamente.</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页功能操作区查看</source>
        <translation> Instalado. Encontre-o nas ações da janela principal.</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页查看配置文件</source>
        <translation> Instalado. Encontre o perfil na janela principal.</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页修改自定义按键图标</source>
        <translation> Instalado. Escolha os ícones das teclas na janela principal.</translation>
    </message>
    <message>
        <source> 需要更高版本的软件支持，请更新至最新版本后再试。</source>
        <translation> É necessária uma versão mais recente do software. Atualize e tente novamente.</translation>
    </message>
    <message>
        <source> 安装失败,请重新安装</source>
        <translation> A instalação falhou, instale novamente.</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>长按：</source>
        <translation>Pressão longa:</translation>
    </message>
</context>
<context>
    <name>RecordPause</name>
    <message>
        <source>未开始录制，无法暂停录制</source>
        <translation>A gravação não foi iniciada, não é possível pausá-la</translation>
    </message>
</context>
<context>
    <name>ReplayBufferSave</name>
    <message>
        <source>未开始缓存回放，不能保存回放</source>
        <translation>O buffer de replay não foi iniciado, não é possível salvar o replay</translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>场景：</source>
        <translation>Cena:</translation>
    </message>
    <message>
        <source>目标：</source>
        <translation>Destino:</translation>
    </message>
</context>
<context>
    <name>SceneCollection</name>
    <message>
        <source>场景集合：</source>
        <translation>Coleção de cenas:</translation>
    </message>
</context>
<context>
    <name>SceneTransition</name>
    <message>
        <source>转场特效：</source>
        <translation>Transição:</translation>
    </message>
    <message>
        <source>时长(ms)：</source>
        <translation>Duração (ms):</translation>
    </message>
    <message>
        <source>保持一致</source>
        <translation>Manter igual</translation>
    </message>
</context>
<context>
    <name>ScreenSaverDlg</name>
    <message>
        <source>显示按键</source>
        <translation>Mostrar teclas</translation>
    </message>
    <message>
        <source>隐藏按键</source>
        <translation>Ocultar teclas</translation>
    </message>
    <message>
        <source>宽度对齐</source>
        <translation>Ajustar à largura</translation>
    </message>
    <message>
        <source>高度对齐</source>
        <translation>Ajustar à altura</translation>
    </message>
    <message>
        <source>重置图像</source>
        <translation>Repor imagem</translation>
    </message>
    <message>
        <source>本地图像</source>
        <translation>Imagem local</translation>
    </message>
    <message>
        <source>设置图像</source>
        <translation>Definir imagem</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>图像 (*.png *.jpg *.jpeg)</source>
        <translation>Imagens (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>无法读取该图像文件。</source>
        <translation>Não é possível ler este ficheiro de imagem.</translation>
    </message>
    <message>
        <source>屏保图像保存失败。</source>
        <translation>Falha ao guardar a imagem da proteção de ecrã.</translation>
    </message>
    <message>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>A proteção de ecrã foi definida e será mostrada automaticamente quando o computador for bloqueado.</translation>
    </message>
</context>
<context>
    <name>SearchCompenent</name>
    <message>
        <source>搜索应用程序</source>
        <translation>Pesquisar aplicações</translation>
    </message>
</context>
<context>
    <name>SettingDialog</name>
    <message>
        <source>偏好设置</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>开启中，请稍等…</source>
        <translation>A ativar, aguarde…</translation>
    </message>
    <message>
        <source>关闭中，请稍等…</source>
        <translation>A desativar, aguarde…</translation>
    </message>
    <message>
        <source>请求超时</source>
        <translation>O pedido excedeu o tempo limite</translation>
    </message>
    <message>
        <source>已开启 Agent 状态同步</source>
        <translation>Sincronização do estado do Agent ativada</translation>
    </message>
    <message>
        <source>Agent 状态同步开启失败</source>
        <translation>Falha ao ativar a sincronização do estado do Agent</translation>
    </message>
    <message>
        <source>Agent 状态同步关闭失败</source>
        <translation>Falha ao desativar a sincronização do estado do Agent</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>Atualizar firmware</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>A transferir</translation>
    </message>
    <message>
        <source>请先断开再删除</source>
        <translation>Desligue o dispositivo antes de o eliminar</translation>
    </message>
    <message>
        <source>是否要删除此设备？</source>
        <translation>Pretende eliminar este dispositivo?</translation>
    </message>
    <message>
        <source>与设备关联的配置文件将被删除。</source>
        <translation>Os perfis associados ao dispositivo serão eliminados.</translation>
    </message>
</context>
<context>
    <name>SettingDialogClass</name>
    <message>
        <source>上传日志文件</source>
        <translation>Carregar ficheiro de registo</translation>
    </message>
    <message>
        <source>偏好设置</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>Plug-ins</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Versão do software:</translation>
    </message>
    <message>
        <source>检测更新</source>
        <translation>Procurar atualizações</translation>
    </message>
    <message>
        <source>语言设置：</source>
        <translation>Idioma:</translation>
    </message>
    <message>
        <source>开机设置：</source>
        <translation>Arranque:</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Iniciar com o sistema</translation>
    </message>
    <message>
        <source>日志文件：</source>
        <translation>Ficheiro de registo:</translation>
    </message>
    <message>
        <source>打开日志文件夹</source>
        <translation>Abrir pasta de registos</translation>
    </message>
    <message>
        <source>预设设置：</source>
        <translation>Definições de perfil:</translation>
    </message>
    <message>
        <source>预设切换提示</source>
        <translation>Aviso de mudança de perfil</translation>
    </message>
    <message>
        <source>Agent 状态同步：</source>
        <translation>Sincronização do estado do Agent:</translation>
    </message>
    <message>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>Permitir que o Tavelo Studio obtenha o estado de trabalho atual do Agent</translation>
    </message>
    <message>
        <source>用户协议：</source>
        <translation>Contrato de utilizador:</translation>
    </message>
    <message>
        <source>隐私政策：</source>
        <translation>Política de privacidade:</translation>
    </message>
    <message>
        <source>点击查看</source>
        <translation>Clique para ver</translation>
    </message>
    <message>
        <source>设备命名：</source>
        <translation>Nome do dispositivo:</translation>
    </message>
    <message>
        <source>亮度：</source>
        <translation>Brilho:</translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation>Modelo do dispositivo:</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>Nenhum dispositivo detetado</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Número de série:</translation>
    </message>
    <message>
        <source>固件版本：</source>
        <translation>Versão do firmware:</translation>
    </message>
    <message>
        <source>更新固件1</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>Atualizar firmware</translation>
    </message>
    <message>
        <source>硬件版本：</source>
        <translation>Versão do hardware:</translation>
    </message>
    <message>
        <source>触感反馈：</source>
        <translation>Resposta tátil:</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Ligar</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <source>休眠时间：</source>
        <translation>Tempo de suspensão:</translation>
    </message>
    <message>
        <source>1小时</source>
        <translation>1 hora</translation>
    </message>
    <message>
        <source>2小时</source>
        <translation>2 horas</translation>
    </message>
    <message>
        <source>3小时</source>
        <translation>3 horas</translation>
    </message>
    <message>
        <source>4小时</source>
        <translation>4 horas</translation>
    </message>
    <message>
        <source>灯效模式：</source>
        <translation>Modo de iluminação:</translation>
    </message>
    <message>
        <source>全亮模式</source>
        <translation>Modo sempre aceso</translation>
    </message>
    <message>
        <source>全灭模式</source>
        <translation>Modo sempre apagado</translation>
    </message>
    <message>
        <source>工作模式</source>
        <translation>Modo de trabalho</translation>
    </message>
    <message>
        <source>距离休眠还剩：</source>
        <translation>Tempo até à suspensão:</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5 minutos</translation>
    </message>
    <message>
        <source>15分钟</source>
        <translation>15 minutos</translation>
    </message>
    <message>
        <source>30分钟</source>
        <translation>30 minutos</translation>
    </message>
    <message>
        <source>从不</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <source>设为「工作模式」后，设备灯效将随 Agent 状态变化。
需在「通用」页开启 Agent 状态同步。</source>
        <translation>Com o «Modo de trabalho», a iluminação do dispositivo muda com o estado do Agent.
É necessário ativar a sincronização do estado do Agent na página «Geral».</translation>
    </message>
    <message>
        <source>灯效亮度：</source>
        <translation>Brilho da iluminação:</translation>
    </message>
    <message>
        <source>降噪模式：</source>
        <translation>Modo de redução de ruído:</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <source>设置屏保</source>
        <translation>Definir proteção de ecrã</translation>
    </message>
    <message>
        <source>（分辨率：1220*708）</source>
        <translation>(Resolução: 1220*708)</translation>
    </message>
    <message>
        <source>唤醒预设弹窗（Beta）：</source>
        <translation>Pop-up de perfis (Beta):</translation>
    </message>
    <message>
        <source>开启：按视窗按钮，唤醒预设弹窗，选择切换不同预设文件。 
关闭：按视窗按钮，直接切换视窗预览样式。</source>
        <translation>Ligado: premir o botão Vista abre o pop-up de perfis, onde pode escolher outro perfil.
Desligado: premir o botão Vista muda diretamente o estilo de pré-visualização da vista.</translation>
    </message>
    <message>
        <source>旋钮聚焦：</source>
        <translation>Foco no botão rotativo:</translation>
    </message>
    <message>
        <source>开启：触发旋钮时，切换到旋钮，停止后3秒恢复到之前的视窗模式。
关闭：触发旋钮时，不改变视窗模式。</source>
        <translation>Ligado: ao usar o botão rotativo, a vista muda para o botão rotativo e volta ao modo anterior 3 segundos depois de parar.
Desligado: usar o botão rotativo não altera o modo da vista.</translation>
    </message>
    <message>
        <source>全局字体设置：</source>
        <translation>Definições globais de letra:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;键：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Tecla:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Repor</translation>
    </message>
    <message>
        <source>应用2</source>
        <translation>Aplicar</translation>
    </message>
</context>
<context>
    <name>SettingsController</name>
    <message>
        <source>开启中，请稍等…</source>
        <translation>A ligar, aguarde…</translation>
    </message>
    <message>
        <source>关闭中，请稍等…</source>
        <translation>A desligar, aguarde…</translation>
    </message>
</context>
<context>
    <name>SettingsScreenSaverDialog</name>
    <message>
        <source>无法读取该图片</source>
        <translation>Não é possível ler esta imagem</translation>
    </message>
    <message>
        <source>图片保存失败，请重试</source>
        <translation>Falha ao guardar a imagem. Tente novamente</translation>
    </message>
</context>
<context>
    <name>SettingsUI</name>
    <message>
        <source>通用</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <source>预设</source>
        <translation>Perfis</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>Plug-ins</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Versão do software</translation>
    </message>
    <message>
        <source>检测更新</source>
        <translation>Procurar atualizações</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>繁体中文</source>
        <translation>繁体中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Português</source>
        <translation>Português</translation>
    </message>
    <message>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>한국어</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Iniciar com o sistema</translation>
    </message>
    <message>
        <source>日志文件</source>
        <translation>Ficheiro de registo</translation>
    </message>
    <message>
        <source>查看日志</source>
        <translation>Ver registo</translation>
    </message>
    <message>
        <source>上传日志</source>
        <translation>Carregar registo</translation>
    </message>
    <message>
        <source>正在上传...</source>
        <translation>A carregar...</translation>
    </message>
    <message>
        <source>正在检测...</source>
        <translation>A verificar...</translation>
    </message>
    <message>
        <source>预设切换提示</source>
        <translation>Aviso de mudança de perfil</translation>
    </message>
    <message>
        <source>隐藏菜单栏图标</source>
        <translation>Ocultar ícone da barra de menus</translation>
    </message>
    <message>
        <source>Agent 状态同步</source>
        <translation>Sincronização do estado do Agent</translation>
    </message>
    <message>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>Permitir que o Tavelo Studio obtenha o estado de trabalho atual do Agent</translation>
    </message>
    <message>
        <source>麦克风输入</source>
        <translation>Entrada de microfone</translation>
    </message>
    <message>
        <source>点击选择</source>
        <translation>Clique para selecionar</translation>
    </message>
    <message>
        <source>效果预览</source>
        <translation>Pré-visualização</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Repor predefinições</translation>
    </message>
    <message>
        <source>按键标题</source>
        <translation>Título da tecla</translation>
    </message>
    <message>
        <source>字号大小</source>
        <translation>Tamanho da letra</translation>
    </message>
    <message>
        <source>字体颜色</source>
        <translation>Cor da letra</translation>
    </message>
    <message>
        <source>标题位置</source>
        <translation>Posição do título</translation>
    </message>
    <message>
        <source>用户协议</source>
        <translation>Contrato de utilizador</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Política de privacidade</translation>
    </message>
    <message>
        <source>点击查看</source>
        <translation>Clique para ver</translation>
    </message>
    <message>
        <source>设备命名</source>
        <translation>Nome do dispositivo</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Modelo do dispositivo</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Número de série</translation>
    </message>
    <message>
        <source>TX 序列号</source>
        <translation>Número de série TX</translation>
    </message>
    <message>
        <source>TX1 序列号</source>
        <translation>Número de série TX1</translation>
    </message>
    <message>
        <source>TX2 序列号</source>
        <translation>Número de série TX2</translation>
    </message>
    <message>
        <source>RX 序列号</source>
        <translation>Número de série RX</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>TX 固件版本</source>
        <translation>Versão do firmware TX</translation>
    </message>
    <message>
        <source>RX 固件版本</source>
        <translation>Versão do firmware RX</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Atualização de firmware</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>Versão do firmware</translation>
    </message>
    <message>
        <source>硬件版本</source>
        <translation>Versão do hardware</translation>
    </message>
    <message>
        <source>更新可用</source>
        <translation>Atualização disponível</translation>
    </message>
    <message>
        <source>设备管理</source>
        <translation>Gestão de dispositivos</translation>
    </message>
    <message>
        <source>删除设备</source>
        <translation>Eliminar dispositivo</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>Nenhum dispositivo detetado</translation>
    </message>
    <message>
        <source>亮度</source>
        <translation>Brilho</translation>
    </message>
    <message>
        <source>屏保</source>
        <translation>Proteção de ecrã</translation>
    </message>
    <message>
        <source>设置屏保</source>
        <translation>Definir proteção de ecrã</translation>
    </message>
    <message>
        <source>显示按键 / 隐藏按键</source>
        <translation>Mostrar teclas / Ocultar teclas</translation>
    </message>
    <message>
        <source>高度对齐</source>
        <translation>Ajustar à altura</translation>
    </message>
    <message>
        <source>宽度对齐</source>
        <translation>Ajustar à largura</translation>
    </message>
    <message>
        <source>重置图像</source>
        <translation>Repor imagem</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Selecionar imagem</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>图像 (*.png *.jpg *.jpeg)</source>
        <translation>Imagens (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>A proteção de ecrã foi definida e será mostrada automaticamente quando o computador for bloqueado.</translation>
    </message>
    <message>
        <source>分辨率：1220*708</source>
        <translation>Resolução: 1220*708</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>视窗 POP 功能 (Beta)</source>
        <translation>Funcionalidade POP da vista (Beta)</translation>
    </message>
    <message>
        <source>开启：按下视窗唤醒预设弹窗。
关闭：按下视窗切换视窗样式。</source>
        <translation>Ligado: premir o botão Vista abre o pop-up de perfis.
Desligado: premir o botão Vista muda o estilo da vista.</translation>
    </message>
    <message>
        <source>旋钮操作预览</source>
        <translation>Pré-visualização da ação do botão rotativo</translation>
    </message>
    <message>
        <source>触发旋钮时，视窗会显示旋钮功能，持续3秒。</source>
        <translation>Ao usar o botão rotativo, a vista mostra a sua função durante 3 segundos.</translation>
    </message>
    <message>
        <source>自动待机</source>
        <translation>Suspensão automática</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Desligado</translation>
    </message>
    <message numerus="yes">
        <source>%n 小时</source>
        <translation>
            <numerusform>%n h</numerusform>
            <numerusform>%n h</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 分钟</source>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 秒</source>
        <translation>
            <numerusform>%n s</numerusform>
            <numerusform>%n s</numerusform>
        </translation>
    </message>
    <message>
        <source>从不</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <source>自动关机</source>
        <translation>Desligar automaticamente</translation>
    </message>
    <message>
        <source>设备闲置 1 小时后自动关机</source>
        <translation>O dispositivo desliga-se automaticamente após 1 hora de inatividade</translation>
    </message>
    <message>
        <source>降噪模式</source>
        <translation>Modo de redução de ruído</translation>
    </message>
    <message>
        <source>原声</source>
        <translation>Som original</translation>
    </message>
    <message>
        <source>普通降噪</source>
        <translation>Redução de ruído normal</translation>
    </message>
    <message>
        <source>AI降噪</source>
        <translation>Redução de ruído com IA</translation>
    </message>
    <message>
        <source>触感反馈</source>
        <translation>Resposta tátil</translation>
    </message>
    <message>
        <source>灯效模式</source>
        <translation>Modo de iluminação</translation>
    </message>
    <message>
        <source>设为「工作模式」后，设备灯效将随 Agent 状态变化。 需在「通用」页开启 Agent 状态同步。</source>
        <translation>Com o «Modo de trabalho», a iluminação do dispositivo muda com o estado do Agent. É necessário ativar a sincronização do estado do Agent na página «Geral».</translation>
    </message>
    <message>
        <source>全亮模式</source>
        <translation>Modo sempre aceso</translation>
    </message>
    <message>
        <source>全灭模式</source>
        <translation>Modo sempre apagado</translation>
    </message>
    <message>
        <source>工作模式</source>
        <translation>Modo de trabalho</translation>
    </message>
    <message>
        <source>灯效亮度</source>
        <translation>Brilho da iluminação</translation>
    </message>
    <message>
        <source>未安装 Agent</source>
        <translation>Agent não instalado</translation>
    </message>
    <message>
        <source>未检测到 Agent，请先安装 Agent 后再开启功能。</source>
        <translation>Agent não detetado. Instale o Agent antes de ativar esta funcionalidade.</translation>
    </message>
    <message>
        <source>请求超时</source>
        <translation>O pedido excedeu o tempo limite</translation>
    </message>
    <message>
        <source>Agent 状态同步开启失败</source>
        <translation>Falha ao ativar a sincronização do estado do Agent</translation>
    </message>
    <message>
        <source>Agent 状态同步关闭失败</source>
        <translation>Falha ao desativar a sincronização do estado do Agent</translation>
    </message>
</context>
<context>
    <name>SoniraWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>类型：</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Definir</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mudo</translation>
    </message>
    <message>
        <source>切换监听线路</source>
        <translation>Trocar monitor</translation>
    </message>
    <message>
        <source>输入：</source>
        <translation>Entrada:</translation>
    </message>
    <message>
        <source>输出：</source>
        <translation>Saída:</translation>
    </message>
    <message>
        <source>本地混音</source>
        <translation>Mix local</translation>
    </message>
    <message>
        <source>直播混音</source>
        <translation>Mix da transmissão</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>淡入淡出：</source>
        <translation>Transição:</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <source>0.5 秒</source>
        <translation>0,5 s</translation>
    </message>
    <message>
        <source>1.0 秒</source>
        <translation>1,0 s</translation>
    </message>
    <message>
        <source>1.5 秒</source>
        <translation>1,5 s</translation>
    </message>
    <message>
        <source>2.0 秒</source>
        <translation>2,0 s</translation>
    </message>
    <message>
        <source>2.5 秒</source>
        <translation>2,5 s</translation>
    </message>
    <message>
        <source>3.0 秒</source>
        <translation>3,0 s</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation>Unidade de ajuste:</translation>
    </message>
</context>
<context>
    <name>SoundPlayEditor</name>
    <message>
        <source>文件：</source>
        <translation>Ficheiro:</translation>
    </message>
    <message>
        <source>选择文件...</source>
        <translation>Selecionar ficheiro...</translation>
    </message>
    <message>
        <source>操作：</source>
        <translation>Ação:</translation>
    </message>
    <message>
        <source>播放/停止</source>
        <translation>Reproduzir/parar</translation>
    </message>
    <message>
        <source>播放/重启</source>
        <translation>Reproduzir/reiniciar</translation>
    </message>
    <message>
        <source>无淡入淡出</source>
        <translation>Sem transição</translation>
    </message>
    <message>
        <source>淡入</source>
        <translation>Aparecimento gradual</translation>
    </message>
    <message>
        <source>淡出</source>
        <translation>Desvanecimento gradual</translation>
    </message>
    <message>
        <source>淡入淡出</source>
        <translation>Aparecimento e desvanecimento</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>输出设备：</source>
        <translation>Dispositivo de saída:</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Predefinido</translation>
    </message>
    <message>
        <source>秒</source>
        <translation> s</translation>
    </message>
</context>
<context>
    <name>SourceVisibility</name>
    <message>
        <source>场景集合：</source>
        <translation>Coleção de cenas:</translation>
    </message>
    <message>
        <source>场景：</source>
        <translation>Cena:</translation>
    </message>
    <message>
        <source>来源：</source>
        <translation>Fonte:</translation>
    </message>
</context>
<context>
    <name>StatusCardDialog</name>
    <message>
        <source>确认</source>
        <translation>Confirmar</translation>
    </message>
</context>
<context>
    <name>SystemCloseEditor</name>
    <message>
        <source>强制退出</source>
        <translation>Forçar saída</translation>
    </message>
</context>
<context>
    <name>SystemDialComboEditorClass</name>
    <message>
        <source>旋转CW：</source>
        <translation>Rodar CW:</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>Rodar CCW:</translation>
    </message>
    <message>
        <source>查看引导</source>
        <translation>Ver guia</translation>
    </message>
</context>
<context>
    <name>SystemHotkeyEditorClass</name>
    <message>
        <source>Tavelo Studio需要访问辅助功能才能正常启用热键功能。</source>
        <translation>O Tavelo Studio precisa de acesso às funcionalidades de acessibilidade para ativar os atalhos de teclado.</translation>
    </message>
    <message>
        <source>打开系统偏好设置</source>
        <translation>Abrir Preferências do Sistema</translation>
    </message>
    <message>
        <source>热键：</source>
        <translation>Atalho:</translation>
    </message>
</context>
<context>
    <name>SystemHotkeySwitchEditorClass</name>
    <message>
        <source>热键1：</source>
        <translation>Atalho 1:</translation>
    </message>
    <message>
        <source>热键2：</source>
        <translation>Atalho 2:</translation>
    </message>
</context>
<context>
    <name>SystemKnobHotkeyEditorClass</name>
    <message>
        <source>按/轻按：</source>
        <translation>Premir/tocar:</translation>
    </message>
    <message>
        <source>旋转CW：</source>
        <translation>Rodar CW:</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>Rodar CCW:</translation>
    </message>
    <message>
        <source>按压旋转CW：</source>
        <translation>Premir e rodar CW:</translation>
    </message>
    <message>
        <source>按压旋转CCW：</source>
        <translation>Premir e rodar CCW:</translation>
    </message>
</context>
<context>
    <name>SystemKnobMediaEditorClass</name>
    <message>
        <source>按/轻按：</source>
        <translation>Premir/tocar:</translation>
    </message>
    <message>
        <source>旋转：</source>
        <translation>Rodar:</translation>
    </message>
    <message>
        <source>上一曲/下一曲</source>
        <translation>Faixa anterior/seguinte</translation>
    </message>
    <message>
        <source>音量-/音量+</source>
        <translation>Volume-/Volume+</translation>
    </message>
</context>
<context>
    <name>SystemMultiMediaEditorClass</name>
    <message>
        <source>上一曲</source>
        <translation>Faixa anterior</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Reproduzir/pausa</translation>
    </message>
    <message>
        <source>下一曲</source>
        <translation>Faixa seguinte</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>音量加</source>
        <translation>Aumentar volume</translation>
    </message>
    <message>
        <source>音量减</source>
        <translation>Diminuir volume</translation>
    </message>
    <message>
        <source>热键：</source>
        <translation>Atalho:</translation>
    </message>
</context>
<context>
    <name>SystemOpenEditor</name>
    <message>
        <source>所有文件 (*.*)</source>
        <translation>Todos os ficheiros (*.*)</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>Selecionar ficheiro…</translation>
    </message>
</context>
<context>
    <name>SystemSmallWindowsEditor</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</source>
        <translation>Imagens (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
</context>
<context>
    <name>SystemSmallWindowsEditorClass</name>
    <message>
        <source>表盘时间</source>
        <translation>Relógio analógico</translation>
    </message>
    <message>
        <source>日期时间星期</source>
        <translation>Data, hora e dia da semana</translation>
    </message>
    <message>
        <source>时间星期</source>
        <translation>Hora e dia da semana</translation>
    </message>
    <message>
        <source>时间日期</source>
        <translation>Hora e data</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>纯背景</source>
        <translation>Apenas fundo</translation>
    </message>
    <message>
        <source>旋钮</source>
        <translation>Botão rotativo</translation>
    </message>
    <message>
        <source>选择背景图</source>
        <translation>Selecionar imagem de fundo</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>Selecionar ficheiro…</translation>
    </message>
    <message>
        <source>视窗预览</source>
        <translation>Pré-visualização da vista</translation>
    </message>
    <message>
        <source>请先完成旋钮配置</source>
        <translation>Configure primeiro o botão rotativo</translation>
    </message>
</context>
<context>
    <name>SystemTextEditor</name>
    <message>
        <source>从剪切板粘贴</source>
        <translation>Colar da área de transferência</translation>
    </message>
    <message>
        <source>将文本粘贴到当前应用程序</source>
        <translation>Cola o texto na aplicação atual</translation>
    </message>
    <message>
        <source>模拟输入</source>
        <translation>Simular escrita</translation>
    </message>
    <message>
        <source>让文本像手动输入一样出现</source>
        <translation>O texto aparece como se fosse escrito à mão</translation>
    </message>
</context>
<context>
    <name>SystemTextEditorClass</name>
    <message>
        <source>文本：</source>
        <translation>Texto:</translation>
    </message>
    <message>
        <source>在发出信息后按“回车”键</source>
        <translation>Premir «Enter» após enviar o texto</translation>
    </message>
    <message>
        <source>文本模式</source>
        <translation>Modo de texto</translation>
    </message>
    <message>
        <source>将文本粘贴到当前应用程序</source>
        <translation>Cola o texto na aplicação atual</translation>
    </message>
</context>
<context>
    <name>SystemWebSiteEditor</name>
    <message>
        <source>URL：</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>浏览器：</source>
        <translation>Navegador:</translation>
    </message>
    <message>
        <source>系统默认浏览器</source>
        <translation>Navegador predefinido do sistema</translation>
    </message>
</context>
<context>
    <name>TaveloDeck</name>
    <message>
        <source>正在为当前设备升级固件，本次升级约30秒左右，过程中：</source>
        <translation>A atualizar o firmware deste dispositivo. Demora cerca de 30 segundos. Entretanto:</translation>
    </message>
    <message>
        <source>• 严禁拔除USB连接线</source>
        <translation>• Não desligue o cabo USB</translation>
    </message>
    <message>
        <source>• 禁止电脑进入睡眠模式</source>
        <translation>• Não deixe o computador entrar em suspensão</translation>
    </message>
    <message>
        <source>• 避免使用设备按钮</source>
        <translation>• Não utilize as teclas do dispositivo</translation>
    </message>
    <message>
        <source>Tavelo Studio</source>
        <translation>Tavelo Studio</translation>
    </message>
    <message>
        <source>文件夹：%1</source>
        <translation>Pasta: %1</translation>
    </message>
    <message>
        <source>无法打开：%1</source>
        <translation>Não foi possível abrir: %1</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Não ligado</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>Atualizar firmware</translation>
    </message>
    <message>
        <source>正在为您的设备升级蓝牙固件，请勿关闭蓝牙功能。
升级期间请保持：
• 电脑不进入睡眠或锁屏
• 不操作设备按键
提示：请确保电量充足，且设备与电脑连接稳定。</source>
        <translation>A atualizar o firmware Bluetooth do dispositivo. Não desligue o Bluetooth.
Durante a atualização:
• Não deixe o computador entrar em suspensão nem bloquear o ecrã
• Não prima as teclas do dispositivo
Sugestão: certifique-se de que a bateria tem carga suficiente e de que a ligação entre o dispositivo e o computador é estável.</translation>
    </message>
    <message>
        <source>固件升级成功！</source>
        <translation>Firmware atualizado com êxito!</translation>
    </message>
    <message>
        <source>重启中，请等待</source>
        <translation>A reiniciar, aguarde</translation>
    </message>
    <message>
        <source>升级失败 error: %1</source>
        <translation>Falha na atualização. Erro: %1</translation>
    </message>
    <message>
        <source>设备已断开连接，升级已取消。</source>
        <translation>O dispositivo foi desligado; a atualização foi cancelada.</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>Nenhum dispositivo detetado</translation>
    </message>
    <message>
        <source>添加蓝牙设备</source>
        <translation>Adicionar dispositivo Bluetooth</translation>
    </message>
    <message>
        <source>搜索WiFi设备需要定位权限，请在系统设置中开启</source>
        <translation>Para procurar dispositivos Wi-Fi é necessária a permissão de localização. Ative-a nas definições do sistema</translation>
    </message>
    <message>
        <source>前往设置</source>
        <translation>Ir para as definições</translation>
    </message>
    <message>
        <source>Random Action</source>
        <translation>Ação aleatória</translation>
    </message>
    <message>
        <source>Multi Action</source>
        <translation>Multiação</translation>
    </message>
    <message>
        <source>请重新启动软件以完成语言切换功能！</source>
        <translation>Reinicie a aplicação para concluir a mudança de idioma!</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Conta</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Iniciar sessão</translation>
    </message>
    <message>
        <source>注册</source>
        <translation>Registar</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Terminar sessão</translation>
    </message>
    <message>
        <source>已是最新版本，不需要更新</source>
        <translation>Já tem a versão mais recente; não é necessário atualizar</translation>
    </message>
    <message>
        <source>发现新固件:
• MCU 版本: %1
• APP 版本: %2

</source>
        <translation>Novo firmware encontrado:
• Versão MCU: %1
• Versão APP: %2

</translation>
    </message>
    <message>
        <source>发现新 MCU 固件版本: %1

</source>
        <translation>Nova versão de firmware MCU encontrada: %1

</translation>
    </message>
    <message>
        <source>发现新 APP 固件版本: %1

</source>
        <translation>Nova versão de firmware APP encontrada: %1

</translation>
    </message>
    <message>
        <source>暂无可用升级包，当前已是最新版本</source>
        <translation>Não há atualizações disponíveis; já tem a versão mais recente</translation>
    </message>
    <message>
        <source>Tikora 固件升级</source>
        <translation>Atualização de firmware Tikora</translation>
    </message>
    <message>
        <source>正在通过Wi‑Fi为WM415设备升级固件，请勿断开Wi‑Fi及电脑网络。
升级期间请保持：
• 设备持续通电，勿断电、勿操作按键
• 电脑正常运行，不进入睡眠、锁屏或休眠
提示：请确保设备供电稳定、网络连接正常，避免升级中断。</source>
        <translation>A atualizar o firmware do dispositivo WM415 por Wi‑Fi. Não desligue o Wi‑Fi nem a rede do computador.
Durante a atualização:
• Mantenha o dispositivo ligado à corrente e não prima as teclas
• Mantenha o computador em funcionamento, sem suspensão, bloqueio ou hibernação
Sugestão: assegure uma alimentação estável e uma ligação de rede normal para evitar que a atualização seja interrompida.</translation>
    </message>
    <message>
        <source>获取设备信息失败，本次升级终止</source>
        <translation>Falha ao obter as informações do dispositivo; a atualização foi interrompida</translation>
    </message>
    <message>
        <source>升级已开始，设备将自动更新并重启，请耐心等待</source>
        <translation>A atualização começou. O dispositivo será atualizado e reiniciado automaticamente; aguarde</translation>
    </message>
    <message>
        <source>升级启动失败: %1</source>
        <translation>Não foi possível iniciar a atualização: %1</translation>
    </message>
    <message>
        <source>网络错误，升级失败: %1</source>
        <translation>Erro de rede; a atualização falhou: %1</translation>
    </message>
    <message>
        <source>在线设备</source>
        <translation>Dispositivos online</translation>
    </message>
    <message>
        <source>离线设备</source>
        <translation>Dispositivos offline</translation>
    </message>
    <message>
        <source>当前预设为：</source>
        <translation>Perfil atual:</translation>
    </message>
    <message>
        <source>从右侧拖入一个操作，
将其放在上方的空按键上。</source>
        <translation>Arraste uma ação da direita
e largue-a numa tecla vazia acima.</translation>
    </message>
    <message>
        <source>选择要配置操作的按键。</source>
        <translation>Selecione a tecla a que pretende atribuir uma ação.</translation>
    </message>
    <message>
        <source>视窗</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>Definição de fundo</translation>
    </message>
    <message>
        <source>设备离线</source>
        <translation>Dispositivo offline</translation>
    </message>
    <message>
        <source>准备迁移</source>
        <translation>Preparar migração</translation>
    </message>
    <message>
        <source>检测到设备未连接，无法同步设备数据，请连接设备。</source>
        <translation>O dispositivo não está ligado, pelo que não é possível sincronizar os seus dados. Ligue o dispositivo.</translation>
    </message>
    <message>
        <source>添加WiFi设备</source>
        <translation>Adicionar dispositivo Wi-Fi</translation>
    </message>
    <message>
        <source>或使用USB连接有线设备</source>
        <translation>ou ligue um dispositivo com fios por USB</translation>
    </message>
    <message>
        <source>查看可支持的设备</source>
        <translation>Ver dispositivos suportados</translation>
    </message>
    <message>
        <source>配置文件</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>新建配置文件</source>
        <translation>Novo perfil</translation>
    </message>
    <message>
        <source>编辑配置文件</source>
        <translation>Editar perfil</translation>
    </message>
    <message>
        <source>,请检查返回日志</source>
        <translation>; verifique o registo devolvido</translation>
    </message>
    <message>
        <source>没收到更新数据,请检查返回日志</source>
        <translation>Não foram recebidos dados de atualização; verifique o registo devolvido</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>固件升级进行中，请在升级完成后再切换语言。</source>
        <translation>Está em curso uma atualização de firmware. Mude o idioma depois de a atualização terminar.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>探索更多</source>
        <translation>Explorar mais</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Conta</translation>
    </message>
    <message>
        <source>偏好设置</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>应用商店</source>
        <translation>Loja de aplicações</translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>Comentários</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Pesquisar</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>页码：</source>
        <translation>Página:</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>Perguntas frequentes</translation>
    </message>
    <message>
        <source>社区论坛</source>
        <translation>Fórum da comunidade</translation>
    </message>
    <message>
        <source>联系创始人</source>
        <translation>Contactar o fundador</translation>
    </message>
    <message>
        <source>产品生态</source>
        <translation>Ecossistema de produtos</translation>
    </message>
    <message>
        <source>Tavelo Connect</source>
        <translation>Tavelo Connect</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>切换你的设备</source>
        <translation>Mudar de dispositivo</translation>
    </message>
    <message>
        <source>在这里快速切换并管理不同设备</source>
        <translation>Aqui muda e gere rapidamente os seus dispositivos</translation>
    </message>
    <message>
        <source>预设文件切换</source>
        <translation>Mudança de perfil</translation>
    </message>
    <message>
        <source>点击体验!「左右排版预设文件」，创作/办公模式一键切换，效率拉满。</source>
        <translation>Clique para experimentar! Os &quot;perfis com disposição lado a lado&quot; alternam entre os modos de criação e escritório com um clique.</translation>
    </message>
    <message>
        <source>插件调整</source>
        <translation>Ajustar plug-ins</translation>
    </message>
    <message>
        <source>右侧插件功能区分类就绪，模块清晰呈现，点击对应功能，即刻解锁高效创作姿势</source>
        <translation>A área de plug-ins à direita está organizada por categorias. Clique numa função para começar a criar de forma eficiente</translation>
    </message>
    <message>
        <source>创建预设文件</source>
        <translation>Criar perfil</translation>
    </message>
    <message>
        <source>点击「+」号，创建你的Deck智能生态</source>
        <translation>Clique em &quot;+&quot; para criar a sua configuração Deck inteligente</translation>
    </message>
    <message>
        <source>· 使用教程</source>
        <translation>· Tutorial</translation>
    </message>
    <message>
        <source>· 麦克风输入</source>
        <translation>· Entrada do microfone</translation>
    </message>
    <message>
        <source>· 固件升级</source>
        <translation>· Atualização de firmware</translation>
    </message>
    <message>
        <source>· 休眠时间</source>
        <translation>· Tempo de suspensão</translation>
    </message>
    <message>
        <source>· 降噪模式</source>
        <translation>· Redução de ruído</translation>
    </message>
    <message>
        <source>· 灯效模式</source>
        <translation>· Modo de iluminação</translation>
    </message>
    <message>
        <source>使用教程</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>灯效模式</source>
        <translation>Modo de iluminação</translation>
    </message>
    <message>
        <source>休眠时间</source>
        <translation>Tempo de suspensão</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Atualização de firmware</translation>
    </message>
    <message>
        <source>自动切换预设</source>
        <translation>Mudar perfis automaticamente</translation>
    </message>
    <message>
        <source>无法在局域网中查找桌面时钟（%1）。请检查网络连接和防火墙设置。</source>
        <translation>Não é possível procurar relógios de secretária na rede local (%1). Verifique a ligação de rede e as definições da firewall.</translation>
    </message>
    <message>
        <source>日志上传失败，请检查网络连接后重试。</source>
        <translation>Não foi possível carregar os registos. Verifique a ligação de rede e tente novamente.</translation>
    </message>
    <message>
        <source>无法下载更新。请检查网络连接后重试。</source>
        <translation>Não foi possível transferir a atualização. Verifique a ligação à Internet e tente novamente.</translation>
    </message>
    <message>
        <source>无法连接更新服务。请检查网络连接后重试。</source>
        <translation>Não foi possível contactar o serviço de atualizações. Verifique a ligação à Internet e tente novamente.</translation>
    </message>
    <message>
        <source>更新服务暂时无法检查更新。请稍后再试。</source>
        <translation>O serviço de atualizações não consegue procurar atualizações agora. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>更新服务没有返回更新信息。请稍后再试。</source>
        <translation>O serviço de atualizações não enviou informações de atualização. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>请在系统的蓝牙设置中配对设备；配对后的设备会显示在 TaveloDeck 中。</source>
        <translation>Emparelhe o dispositivo nas definições de Bluetooth do sistema; o dispositivo emparelhado aparece depois no TaveloDeck.</translation>
    </message>
    <message>
        <source>无法检查更新：%1。请稍后再试。</source>
        <translation>A verificação de atualizações falhou: %1. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>预设文件“%1”有 %2 页，而一个预设文件最多 %3 页：只保留了前 %3 页。</source>
        <translation>O perfil “%1” tem %2 páginas, mas um perfil comporta no máximo %3: só as primeiras %3 páginas foram mantidas.</translation>
    </message>
    <message>
        <source>从右侧拖入一个操作，
将其放在上方的空旋钮上。</source>
        <translation>Arraste uma ação da direita
e largue-a num botão rotativo vazio acima.</translation>
    </message>
    <message>
        <source>预设文件“%1”有 %2 页：窗口显示其前 %3 页，其余页面仍保存在该预设文件中。</source>
        <translation>O perfil “%1” tem %2 páginas: a janela mostra as primeiras %3; as outras páginas continuam guardadas no perfil.</translation>
    </message>
    <message>
        <source>预设文件 %1 超过 %2 页：窗口显示每个预设文件的前 %2 页，其余页面仍保存在该预设文件中。</source>
        <translation>Os perfis %1 têm mais de %2 páginas: a janela mostra as primeiras %2 de cada um; as outras páginas continuam guardadas nos perfis.</translation>
    </message>
    <message>
        <source>“%1”（%2 页）</source>
        <translation>“%1” (%2 páginas)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>TikoraStrTranslations</name>
    <message>
        <source>正在连接蓝牙设备...</source>
        <translation>Conectando ao dispositivo Bluetooth...</translation>
    </message>
    <message>
        <source>正在扫描Wi-Fi...</source>
        <translation>Procurando redes Wi-Fi...</translation>
    </message>
    <message>
        <source>正在扫描蓝牙设备...</source>
        <translation>Procurando dispositivos Bluetooth...</translation>
    </message>
    <message>
        <source>未知设备</source>
        <translation>Dispositivo desconhecido</translation>
    </message>
    <message>
        <source>无 Wi-Fi 硬件</source>
        <translation>Sem hardware Wi-Fi</translation>
    </message>
    <message>
        <source>Wi-Fi 已启用</source>
        <translation>Wi-Fi ativado</translation>
    </message>
    <message>
        <source>Wi-Fi 已禁用</source>
        <translation>Wi-Fi desativado</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>授权</source>
        <translation>Autorizar</translation>
    </message>
    <message>
        <source>添加WiFi设备</source>
        <translation>Adicionar dispositivo Wi-Fi</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>正在下载固件包，退出后将终止升级流程，确认退出？</source>
        <translation>A transferir o pacote de firmware. Se fechar, a atualização será interrompida. Pretende fechar?</translation>
    </message>
    <message>
        <source>正在升级固件，现在退出可能会导致升级失败。</source>
        <translation>A atualizar o firmware. Fechar agora pode fazer a atualização falhar.</translation>
    </message>
    <message>
        <source>确认退出</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>继续升级</source>
        <translation>Continuar atualização</translation>
    </message>
    <message>
        <source>设备已离线</source>
        <translation>O dispositivo está offline</translation>
    </message>
    <message>
        <source>更多建议</source>
        <translation>Mais sugestões</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Atualização de firmware</translation>
    </message>
    <message>
        <source>1. 升级期间请保持软件前台运行，请勿关闭程序或将其切至后台；
2. 全程维持软件与设备处于已连接状态；
3. 升级前请确认设备电量高于30%，保障升级顺利完成；
4. OTA 升级过程中触发返回操作，将会终止本次升级；
5. 升级时TX麦克风与RX接收器距离请勿超过1米，防止信号减弱造成升级失败。</source>
        <translation>1. Mantenha o software em primeiro plano durante a atualização. Não o feche nem o mude para segundo plano;
2. Mantenha o software e o dispositivo ligados durante todo o processo;
3. Antes de atualizar, certifique-se de que a bateria do dispositivo está acima de 30%;
4. Voltar atrás durante a atualização OTA termina a atualização;
5. Durante a atualização, mantenha o microfone TX a menos de 1 metro do recetor RX para evitar que um sinal fraco faça falhar a atualização.</translation>
    </message>
    <message>
        <source>未检测到RX接收器连接，请确认RX接收器已正确连接电脑后再试。</source>
        <translation>Não foi detetada a ligação do recetor RX. Certifique-se de que o recetor RX está bem ligado ao computador e tente novamente.</translation>
    </message>
    <message>
        <source>TX</source>
        <translation>TX</translation>
    </message>
    <message>
        <source>RX</source>
        <translation>RX</translation>
    </message>
    <message>
        <source>1. Optimize some known issues to improve User Experience.
2. Solve the problem of inconsistent linkage.</source>
        <translation>1. Otimização de alguns problemas conhecidos para melhorar a experiência.
2. Resolução do problema de ligação inconsistente.</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>A transferir</translation>
    </message>
    <message>
        <source>为确保升级成功，请不要关闭或切换至后台</source>
        <translation>Para garantir o êxito da atualização, não feche o software nem o mude para segundo plano</translation>
    </message>
    <message>
        <source>升级中</source>
        <translation>A atualizar</translation>
    </message>
    <message>
        <source>升级失败</source>
        <translation>Falha na atualização</translation>
    </message>
    <message>
        <source>升级失败: %1</source>
        <translation>Falha na atualização: %1</translation>
    </message>
    <message>
        <source>网络异常，请检查电脑网络连接后重试。</source>
        <translation>Erro de rede. Verifique a ligação de rede do computador e tente novamente.</translation>
    </message>
    <message>
        <source>TX and RX</source>
        <translation>TX e RX</translation>
    </message>
    <message>
        <source>TX升级中，请勿断开连接…（共 4 步，第 3 步）</source>
        <translation>A atualizar TX. Não desligue… (Passo 3 de 4)</translation>
    </message>
    <message>
        <source>RX升级中，请勿断开连接…（共 4 步，第 4 步）</source>
        <translation>A atualizar RX. Não desligue… (Passo 4 de 4)</translation>
    </message>
    <message>
        <source>正在下载TX固件</source>
        <translation>A transferir o firmware TX</translation>
    </message>
    <message>
        <source>TX固件下载中…（共 4 步，第 1 步）</source>
        <translation>A transferir o firmware TX… (Passo 1 de 4)</translation>
    </message>
    <message>
        <source>正在下载RX固件</source>
        <translation>A transferir o firmware RX</translation>
    </message>
    <message>
        <source>RX固件下载中…（共 4 步，第 2 步）</source>
        <translation>A transferir o firmware RX… (Passo 2 de 4)</translation>
    </message>
    <message>
        <source>RX固件下载失败</source>
        <translation>Falha ao transferir o firmware RX</translation>
    </message>
    <message>
        <source>TX固件下载失败</source>
        <translation>Falha ao transferir o firmware TX</translation>
    </message>
    <message>
        <source>升级超时,请保持设备连接稳定后重新尝试。</source>
        <translation>A atualização excedeu o tempo limite. Garanta uma ligação estável ao dispositivo e tente novamente.</translation>
    </message>
    <message>
        <source>未检测到设备连接,请确认设备已正确连接电脑后再试。</source>
        <translation>Não foi detetada a ligação do dispositivo. Certifique-se de que o dispositivo está bem ligado ao computador e tente novamente.</translation>
    </message>
    <message>
        <source>1. 升级期间请保持软件前台运行，请勿关闭程序或将其切至后台；
2. 全程维持软件与设备处于已连接状态；
3. 升级前请确认设备电量高于30%，保障升级顺利完成；
4. 在升级过程中，请不要插拔 USB，否则会升级失败</source>
        <translation>1. Mantenha o software em primeiro plano durante a atualização. Não o feche nem o mude para segundo plano;
2. Mantenha o software e o dispositivo ligados durante todo o processo;
3. Antes de atualizar, certifique-se de que a bateria do dispositivo está acima de 30%;
4. Durante a atualização, não ligue nem desligue o cabo USB, ou a atualização falhará.</translation>
    </message>
    <message>
        <source>固件</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>%1 已是最新版本</source>
        <translation>%1 está atualizado</translation>
    </message>
    <message>
        <source>设备已离线，升级失败</source>
        <translation>Dispositivo offline. A atualização falhou.</translation>
    </message>
    <message>
        <source>Restarting, please wait</source>
        <translation>A reiniciar, aguarde</translation>
    </message>
    <message>
        <source>已是最新版本</source>
        <translation>Atualizado</translation>
    </message>
    <message>
        <source>Updating Bluetooth firmware for your %1 device, please do not turn off Bluetooth.
During the update please keep:
• Computer not entering sleep or lock screen
• Do not operate device buttons
Tip: Please ensure sufficient battery and stable connection.</source>
        <translation>A atualizar o firmware Bluetooth do seu dispositivo %1; não desligue o Bluetooth.
Durante a atualização:
• Não deixe o computador suspender nem bloquear o ecrã
• Não use os botões do dispositivo
Dica: garanta bateria suficiente e uma ligação estável.</translation>
    </message>
    <message>
        <source>版本描述</source>
        <translation>Descrição da versão</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>%1 有新版本固件可更新</source>
        <translation>Novo firmware disponível para %1</translation>
    </message>
    <message>
        <source>升级成功</source>
        <translation>Atualização concluída</translation>
    </message>
    <message>
        <source>当前固件无法完成升级,请重新尝试；</source>
        <translation>Não foi possível atualizar o firmware atual. Tente novamente.</translation>
    </message>
    <message>
        <source>升级提示</source>
        <translation>Aviso de atualização</translation>
    </message>
    <message>
        <source>设备电量低于30%。请先充电后再尝试升级。</source>
        <translation>A bateria do dispositivo está abaixo de 30%. Carregue o dispositivo antes de tentar novamente.</translation>
    </message>
    <message>
        <source>图片文件</source>
        <translation>Arquivos de imagem</translation>
    </message>
    <message>
        <source>MQTT 地址</source>
        <translation>Endereço MQTT</translation>
    </message>
    <message>
        <source>请输入MQTT 地址</source>
        <translation>Introduza o endereço MQTT</translation>
    </message>
    <message>
        <source>MQTT 端口</source>
        <translation>Porta MQTT</translation>
    </message>
    <message>
        <source>请输入MQTT 端口</source>
        <translation>Introduza a porta MQTT</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>Nome de utilizador</translation>
    </message>
    <message>
        <source>可选</source>
        <translation>Opcional</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Palavra-passe</translation>
    </message>
    <message>
        <source>MQTT 前缀</source>
        <translation>Prefixo MQTT</translation>
    </message>
    <message>
        <source>请输入MQTT 前缀</source>
        <translation>Introduza o prefixo MQTT</translation>
    </message>
    <message>
        <source>HA 自动发现</source>
        <translation>Deteção automática HA</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <source>如何使用？</source>
        <translation>Como utilizar?</translation>
    </message>
    <message>
        <source>用户ID</source>
        <translation>ID de utilizador</translation>
    </message>
    <message>
        <source>请输入用户ID</source>
        <translation>Introduza o ID de utilizador</translation>
    </message>
    <message>
        <source>请输入Token</source>
        <translation>Introduza o token</translation>
    </message>
    <message>
        <source>如何获取用户ID？</source>
        <translation>Como obter o ID de utilizador?</translation>
    </message>
    <message>
        <source>用户ID不能为空</source>
        <translation>O ID de utilizador não pode estar vazio</translation>
    </message>
    <message>
        <source>Token不能为空</source>
        <translation>O token não pode estar vazio</translation>
    </message>
    <message>
        <source>请输入用户名</source>
        <translation>Introduza o nome de utilizador</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Introduza a palavra-passe</translation>
    </message>
    <message>
        <source>服务器地址</source>
        <translation>Endereço do servidor</translation>
    </message>
    <message>
        <source>请输入服务器地址</source>
        <translation>Introduza o endereço do servidor</translation>
    </message>
    <message>
        <source>如何获取账号信息？</source>
        <translation>Como obter os dados da conta?</translation>
    </message>
    <message>
        <source>用户名不能为空</source>
        <translation>O nome de utilizador não pode estar vazio</translation>
    </message>
    <message>
        <source>密码不能为空</source>
        <translation>A palavra-passe não pode estar vazia</translation>
    </message>
    <message>
        <source>服务器地址不能为空</source>
        <translation>O endereço do servidor não pode estar vazio</translation>
    </message>
    <message>
        <source>url</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>请输入Url</source>
        <translation>Introduza o URL</translation>
    </message>
    <message>
        <source>URL不能为空</source>
        <translation>O URL não pode estar vazio</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Selecionar imagem</translation>
    </message>
    <message>
        <source>时间格式</source>
        <translation>Formato de hora</translation>
    </message>
    <message>
        <source>城市</source>
        <translation>Cidade</translation>
    </message>
    <message>
        <source>API密钥</source>
        <translation>Chave de API</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>湿度</source>
        <translation>Umidade</translation>
    </message>
    <message>
        <source>气压</source>
        <translation>Pressão</translation>
    </message>
    <message>
        <source>空气质量</source>
        <translation>Qualidade do ar</translation>
    </message>
    <message>
        <source>专注时长（分钟）</source>
        <translation>Tempo de foco (minutos)</translation>
    </message>
    <message>
        <source>休息时长（分钟）</source>
        <translation>Tempo de pausa (minutos)</translation>
    </message>
    <message>
        <source>闹钟</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>重复</source>
        <translation>Repetir</translation>
    </message>
    <message>
        <source>每天</source>
        <translation>Todos os dias</translation>
    </message>
    <message>
        <source>工作日</source>
        <translation>Dias úteis</translation>
    </message>
    <message>
        <source>周末</source>
        <translation>Fins de semana</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>周一</source>
        <translation>Seg</translation>
    </message>
    <message>
        <source>周二</source>
        <translation>Ter</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>Qua</translation>
    </message>
    <message>
        <source>周四</source>
        <translation>Qui</translation>
    </message>
    <message>
        <source>周五</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>周六</source>
        <translation>Sáb</translation>
    </message>
    <message>
        <source>周日</source>
        <translation>Dom</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>添加闹钟</source>
        <translation>Adicionar alarme</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Editor de imagem</translation>
    </message>
    <message>
        <source>修改图片</source>
        <translation>Editar imagem</translation>
    </message>
    <message>
        <source>图片预览</source>
        <translation>Pré-visualização</translation>
    </message>
    <message>
        <source>重新上传</source>
        <translation>Reenviar</translation>
    </message>
    <message>
        <source>图片导入</source>
        <translation>Importar imagem</translation>
    </message>
    <message>
        <source>点击或拖拽图片到此处上传，支持拓展名为jpg、png，大小为52*16像素</source>
        <translation>Clique ou arraste uma imagem para cá. Suporta .jpg, .png; tamanho: 52x16 pixels</translation>
    </message>
    <message>
        <source>链接导入</source>
        <translation>Importar link</translation>
    </message>
    <message>
        <source>请输入作品链接</source>
        <translation>Insira o link da obra</translation>
    </message>
    <message>
        <source>如何获取DIY图像作品？</source>
        <translation>Como obter obras de imagem DIY?</translation>
    </message>
    <message>
        <source>上传记录</source>
        <translation>Histórico de envios</translation>
    </message>
    <message>
        <source>最多添加 %1 个闹钟</source>
        <translation>É possível adicionar no máximo %1 alarmes</translation>
    </message>
    <message>
        <source>点击搜索</source>
        <translation>Clique para pesquisar</translation>
    </message>
    <message>
        <source>%1 级</source>
        <translation>Nível %1</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>%1 档</source>
        <translation>Nível %1</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Médio</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Baixo</translation>
    </message>
    <message>
        <source>不翻页</source>
        <translation>Sem troca de página</translation>
    </message>
    <message>
        <source>连接中...</source>
        <translation>A ligar...</translation>
    </message>
    <message>
        <source>没有找到设备</source>
        <translation>Nenhum dispositivo encontrado</translation>
    </message>
    <message>
        <source>请确认设备已开机。如仍无法搜索到设备，</source>
        <translation>Certifique-se de que o dispositivo está ligado. Se continuar sem ser encontrado,</translation>
    </message>
    <message>
        <source>可前往</source>
        <translation>consulte o </translation>
    </message>
    <message>
        <source>帮助中心</source>
        <translation>centro de ajuda</translation>
    </message>
    <message>
        <source>查看完整排查步骤。</source>
        <translation> para ver todos os passos de resolução de problemas.</translation>
    </message>
    <message>
        <source>重新搜索</source>
        <translation>Procurar novamente</translation>
    </message>
    <message>
        <source>设备连接</source>
        <translation>Ligação do dispositivo</translation>
    </message>
    <message>
        <source>设备正在连接Wi-Fi路由器</source>
        <translation>O dispositivo está a ligar-se ao router Wi-Fi</translation>
    </message>
    <message>
        <source>如果进度停留在100%，可以尝试以下步骤：</source>
        <translation>Se o progresso ficar em 100%, experimente os passos seguintes:</translation>
    </message>
    <message>
        <source>1、PWD ERR：Wi-Fi信息有误，请核对名称和密码。</source>
        <translation>1. PWD ERR: as informações de Wi-Fi estão incorretas; verifique o nome e a palavra-passe.</translation>
    </message>
    <message>
        <source>2、WEAK：信号弱，请靠近路由器操作。</source>
        <translation>2. WEAK: o sinal é fraco; aproxime-se do router.</translation>
    </message>
    <message>
        <source>仍无法解决？</source>
        <translation>Ainda sem solução? </translation>
    </message>
    <message>
        <source>点击查看完整排查方案</source>
        <translation>Ver o guia completo de resolução</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation>Lista de dispositivos</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Ligar</translation>
    </message>
    <message>
        <source>设备配网指导</source>
        <translation>Guia de configuração de rede</translation>
    </message>
    <message>
        <source>第一步：请使用附送的电源适配器...</source>
        <translation>Passo 1: utilize o transformador fornecido...</translation>
    </message>
    <message>
        <source>第二步：请确保设备已经进入配网状态...</source>
        <translation>Passo 2: certifique-se de que o dispositivo entrou no modo de configuração de rede...</translation>
    </message>
    <message>
        <source>---确保设备在路由器10米范围内...</source>
        <translation>---Certifique-se de que o dispositivo está a menos de 10 metros do router...</translation>
    </message>
    <message>
        <source>---检查您的路由器是否正常运行...</source>
        <translation>---Verifique se o router está a funcionar normalmente...</translation>
    </message>
    <message>
        <source>---检查您的设备是否远离任何会造成干扰的设备...</source>
        <translation>---Verifique se o dispositivo está afastado de tudo o que possa causar interferências...</translation>
    </message>
    <message>
        <source>已进入配对状态，进行配网</source>
        <translation>O dispositivo está em modo de emparelhamento, configurar a rede</translation>
    </message>
    <message>
        <source>设备离线</source>
        <translation>Dispositivo offline</translation>
    </message>
    <message>
        <source>请尝试以下操作重新连接设备</source>
        <translation>Experimente o seguinte para voltar a ligar o dispositivo</translation>
    </message>
    <message>
        <source>请将设备接通电源，或将设备断电后重新通电</source>
        <translation>Ligue o dispositivo à corrente, ou desligue-o e volte a ligá-lo</translation>
    </message>
    <message>
        <source>更多离线原因</source>
        <translation>Outras razões para estar offline</translation>
    </message>
    <message>
        <source>1.请确认路由器/网关已正常接电并连接网络，或尝试重启路由器/网关。</source>
        <translation>1.Certifique-se de que o router/gateway tem corrente e está ligado à rede, ou tente reiniciá-lo.</translation>
    </message>
    <message>
        <source>2.如果更换过 Wi-Fi 名称或密码，请重新绑定设备。</source>
        <translation>2.Se o nome ou a palavra-passe do Wi-Fi mudou, volte a associar o dispositivo.</translation>
    </message>
    <message>
        <source>3.重新绑定设备</source>
        <translation>3.Voltar a associar o dispositivo</translation>
    </message>
    <message>
        <source>查看详情</source>
        <translation>Ver detalhes</translation>
    </message>
    <message>
        <source>若仍无法解决</source>
        <translation>Se isto não resolver</translation>
    </message>
    <message>
        <source>请查看</source>
        <translation>consulte as</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>perguntas frequentes</translation>
    </message>
    <message>
        <source>请开启蓝牙</source>
        <translation>Ligue o Bluetooth</translation>
    </message>
    <message>
        <source>以便于查找附近的蓝牙设备</source>
        <translation>para que possam ser encontrados dispositivos Bluetooth próximos</translation>
    </message>
    <message>
        <source>立即开启</source>
        <translation>Ligar agora</translation>
    </message>
    <message>
        <source>请开启Wi-Fi</source>
        <translation>Ligue o Wi-Fi</translation>
    </message>
    <message>
        <source>以便于对设备Wi-Fi配网</source>
        <translation>para que o Wi-Fi do dispositivo possa ser configurado</translation>
    </message>
    <message>
        <source>请开启位置</source>
        <translation>Ative a localização</translation>
    </message>
    <message>
        <source>以便于查找附近的 Wi-Fi 设备</source>
        <translation>para que possam ser encontrados dispositivos Wi-Fi próximos</translation>
    </message>
    <message>
        <source>无法扫描蓝牙设备</source>
        <translation>Não é possível procurar dispositivos Bluetooth</translation>
    </message>
    <message>
        <source>当前电脑未配备蓝牙硬件，因此无法发现或连接 Tikora 时钟等蓝牙设备。

解决方法：
购买一个 USB 蓝牙 5.0 适配器。
插入电脑 USB 接口并安装驱动（多数即插即用）。
重启 TaveloDeck 后重试。</source>
        <translation>Este computador não tem hardware Bluetooth, pelo que dispositivos Bluetooth como o relógio Tikora não podem ser encontrados nem ligados.

Solução:
Compre um adaptador USB Bluetooth 5.0.
Ligue-o a uma porta USB do computador e instale o controlador (a maioria funciona de imediato).
Reinicie o TaveloDeck e tente novamente.</translation>
    </message>
    <message>
        <source>配网受限</source>
        <translation>Configuração de rede limitada</translation>
    </message>
    <message>
        <source>当前电脑未连接Wi-Fi，无法自动配网
请在已连接2.4Gz Wi-Fi的设备上运行本软件</source>
        <translation>Este computador não está ligado a Wi-Fi, pelo que a rede não pode ser configurada automaticamente
Execute este software num dispositivo ligado a Wi-Fi de 2,4 GHz</translation>
    </message>
    <message>
        <source>自动搜寻设备中....</source>
        <translation>A procurar dispositivos....</translation>
    </message>
    <message>
        <source>请尽量靠近要添加的设备</source>
        <translation>Mantenha-se o mais perto possível do dispositivo a adicionar</translation>
    </message>
    <message>
        <source>Wi-Fi 配置</source>
        <translation>Configuração Wi-Fi</translation>
    </message>
    <message>
        <source>设置 Wi-Fi</source>
        <translation>Configurar Wi-Fi</translation>
    </message>
    <message>
        <source>Wi-Fi 名称</source>
        <translation>Nome do Wi-Fi</translation>
    </message>
    <message>
        <source>Wi-Fi 密码</source>
        <translation>Palavra-passe do Wi-Fi</translation>
    </message>
    <message>
        <source>请选择 Wi-Fi</source>
        <translation>Selecione uma rede Wi-Fi</translation>
    </message>
    <message>
        <source>请输入 Wi-Fi 密码</source>
        <translation>Introduza a palavra-passe do Wi-Fi</translation>
    </message>
    <message>
        <source>设备只支持 2.4GHz Wi-Fi，已为你过滤掉 5GHz Wi-Fi</source>
        <translation>O dispositivo só suporta Wi-Fi de 2,4 GHz; as redes de 5 GHz foram filtradas</translation>
    </message>
    <message>
        <source>Wi-Fi 信息有误，请核对名称和密码</source>
        <translation>As informações do Wi-Fi estão incorretas; verifique o nome e a palavra-passe</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Redes disponíveis</translation>
    </message>
    <message>
        <source>不可用网络</source>
        <translation>Redes indisponíveis</translation>
    </message>
    <message numerus="yes">
        <source>已隐藏%n个 不可用网络</source>
        <translation>
            <numerusform>%n rede indisponível oculta</numerusform>
            <numerusform>%n redes indisponíveis ocultas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已显示%n个 不可用网络</source>
        <translation>
            <numerusform>%n rede indisponível visível</numerusform>
            <numerusform>%n redes indisponíveis visíveis</numerusform>
        </translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>不显示</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>时</source>
        <translation>h</translation>
    </message>
    <message>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <source>屏幕亮度</source>
        <translation>Brilho da tela</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>自动翻页速率</source>
        <translation>Troca automática de página</translation>
    </message>
    <message>
        <source>滚动速率</source>
        <translation>Velocidade de rolagem</translation>
    </message>
    <message>
        <source>时区设置</source>
        <translation>Fuso horário</translation>
    </message>
    <message>
        <source>日期格式</source>
        <translation>Formato de data</translation>
    </message>
    <message>
        <source>显示星期</source>
        <translation>Mostrar dia da semana</translation>
    </message>
    <message>
        <source>一周第一天</source>
        <translation>Primeiro dia da semana</translation>
    </message>
    <message>
        <source>低电量自动休眠</source>
        <translation>Suspender com bateria fraca</translation>
    </message>
    <message>
        <source>夜间模式</source>
        <translation>Modo noturno</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Hora de início</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Hora de término</translation>
    </message>
    <message>
        <source>开始和结束时间不能相同，请调整后重试</source>
        <translation>A hora de início e a de término não podem ser iguais. Ajuste-as e tente novamente.</translation>
    </message>
    <message>
        <source>本机信息</source>
        <translation>Informações do dispositivo</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Número de série</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>Versão do firmware</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Endereço IP</translation>
    </message>
    <message>
        <source>Mac地址</source>
        <translation>Endereço MAC</translation>
    </message>
    <message>
        <source>Wi-Fi设置</source>
        <translation>Configurações de Wi-Fi</translation>
    </message>
    <message>
        <source>重置WiFi</source>
        <translation>Redefinir Wi-Fi</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>Nenhum dispositivo encontrado</translation>
    </message>
    <message>
        <source>小红书粉丝数</source>
        <translation>Seguidores do Xiaohongshu</translation>
    </message>
    <message>
        <source>Bilibili粉丝数</source>
        <translation>Seguidores do Bilibili</translation>
    </message>
    <message>
        <source>微博粉丝数</source>
        <translation>Seguidores do Weibo</translation>
    </message>
    <message>
        <source>抖音粉丝数</source>
        <translation>Seguidores do Douyin</translation>
    </message>
    <message>
        <source>YouTube粉丝数</source>
        <translation>Seguidores do YouTube</translation>
    </message>
    <message>
        <source>Instagram粉丝数</source>
        <translation>Seguidores do Instagram</translation>
    </message>
    <message>
        <source>Facebook粉丝数</source>
        <translation>Seguidores do Facebook</translation>
    </message>
    <message>
        <source>TikTok粉丝数</source>
        <translation>Seguidores do TikTok</translation>
    </message>
    <message>
        <source>X粉丝数</source>
        <translation>Seguidores do X</translation>
    </message>
    <message>
        <source>飞书</source>
        <translation>Feishu</translation>
    </message>
    <message>
        <source>钉钉</source>
        <translation>DingTalk</translation>
    </message>
    <message>
        <source>企业微信</source>
        <translation>WeCom</translation>
    </message>
    <message>
        <source>Google日历</source>
        <translation>Google Calendar</translation>
    </message>
    <message>
        <source>iCloud日历</source>
        <translation>Calendário iCloud</translation>
    </message>
    <message>
        <source>Outlook</source>
        <translation>Outlook</translation>
    </message>
    <message>
        <source>图像创作</source>
        <translation>Criação de imagens</translation>
    </message>
    <message>
        <source>MQTT</source>
        <translation>MQTT</translation>
    </message>
    <message>
        <source>世界时间</source>
        <translation>Hora mundial</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>Meteorologia</translation>
    </message>
    <message>
        <source>记分板</source>
        <translation>Marcador</translation>
    </message>
    <message>
        <source>秒表</source>
        <translation>Cronómetro</translation>
    </message>
    <message>
        <source>番茄时钟</source>
        <translation>Temporizador Pomodoro</translation>
    </message>
    <message>
        <source>BUSY时钟</source>
        <translation>Relógio BUSY</translation>
    </message>
    <message>
        <source>拾音灯</source>
        <translation>Luz sonora</translation>
    </message>
    <message>
        <source>电池电量</source>
        <translation>Nível da bateria</translation>
    </message>
    <message>
        <source>本地IP</source>
        <translation>IP local</translation>
    </message>
    <message>
        <source>专注</source>
        <translation>Foco</translation>
    </message>
    <message>
        <source>放松</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>BUSY</source>
        <translation>BUSY</translation>
    </message>
    <message>
        <source>REST</source>
        <translation>REST</translation>
    </message>
    <message>
        <source>永久（每天）</source>
        <translation>Todos os dias</translation>
    </message>
    <message>
        <source>工作日（周一至周五）</source>
        <translation>Dias úteis (seg. a sex.)</translation>
    </message>
    <message>
        <source>非工作日（周六、周日）</source>
        <translation>Fim de semana (sáb., dom.)</translation>
    </message>
    <message>
        <source>一</source>
        <translation>S</translation>
    </message>
    <message>
        <source>二</source>
        <translation>T</translation>
    </message>
    <message>
        <source>三</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>四</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>五</source>
        <translation>S</translation>
    </message>
    <message>
        <source>六</source>
        <translation>S</translation>
    </message>
    <message>
        <source>日</source>
        <translation>D</translation>
    </message>
    <message>
        <source>周</source>
        <translation>周</translation>
    </message>
    <message>
        <source>编辑闹钟</source>
        <translation>Editar alarme</translation>
    </message>
    <message>
        <source>暂无闹钟，点击下方按钮添加</source>
        <translation>Ainda não há alarmes; adicione um com o botão abaixo</translation>
    </message>
    <message>
        <source>如何获取Api Key</source>
        <translation>Como obter uma Api Key</translation>
    </message>
    <message>
        <source>气温</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>空气质量指数</source>
        <translation>Índice de qualidade do ar</translation>
    </message>
    <message>
        <source>城市不能为空</source>
        <translation>A cidade não pode estar vazia</translation>
    </message>
    <message>
        <source>城市搜索</source>
        <translation>Pesquisar cidade</translation>
    </message>
    <message>
        <source>暂无搜索结果</source>
        <translation>Sem resultados</translation>
    </message>
    <message>
        <source>请输入城市名称</source>
        <translation>Introduza o nome de uma cidade</translation>
    </message>
    <message>
        <source>收起</source>
        <translation>Recolher</translation>
    </message>
    <message>
        <source>只支持2.4GHzWi-Fi</source>
        <translation>Apenas Wi-Fi de 2,4 GHz</translation>
    </message>
    <message>
        <source>WM415是2.4GHz设备,无法连接5GHzWi-Fi。我们已为你过滤掉不支持的网络。</source>
        <translation>O WM415 é um dispositivo de 2,4 GHz e não pode ligar-se a Wi-Fi de 5 GHz. As redes não suportadas foram filtradas.</translation>
    </message>
    <message>
        <source>双频合一</source>
        <translation>Banda dupla combinada</translation>
    </message>
    <message>
        <source>如果你的路由器是(2.4G和5G同名)，请在路由器设置里单独开启一个2.4G的网络。</source>
        <translation>Se o seu router usa o mesmo nome para 2,4 GHz e 5 GHz, ative uma rede de 2,4 GHz separada nas definições do router.</translation>
    </message>
    <message>
        <source>查看设置教程</source>
        <translation>Ver o tutorial de configuração</translation>
    </message>
    <message>
        <source>Wi-Fi 名称不能包含控制字符</source>
        <translation>O nome da rede Wi-Fi não pode conter caracteres de controlo</translation>
    </message>
    <message>
        <source>Wi-Fi 名称须为 1 到 32 个字节</source>
        <translation>O nome da rede Wi-Fi deve ter entre 1 e 32 bytes</translation>
    </message>
    <message>
        <source>Wi-Fi 密码须为 8 到 63 个英文字母、数字或符号，或 64 位十六进制数</source>
        <translation>A palavra-passe Wi-Fi deve ter entre 8 e 63 letras, algarismos ou símbolos, ou 64 algarismos hexadecimais</translation>
    </message>
    <message>
        <source>无法找到设备，请确保设备已开启蓝牙并靠近电脑。</source>
        <translation>Não foi possível encontrar o dispositivo. Certifique-se de que o Bluetooth está ligado e de que está perto do computador.</translation>
    </message>
    <message>
        <source>连接设备失败，请确保设备已开机并靠近电脑后重试。</source>
        <translation>Não foi possível ligar ao dispositivo. Certifique-se de que está ligado e perto do computador e tente novamente.</translation>
    </message>
    <message>
        <source>无法读取时钟数据文件 %1，时钟的设置暂时无法保存。本次的更改会在该文件可以读取后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>Não é possível ler o ficheiro de dados do relógio %1, por isso as definições do relógio não podem ser guardadas agora. As alterações desta sessão são guardadas quando for possível ler o ficheiro; se a aplicação for fechada antes disso, perdem-se.</translation>
    </message>
    <message>
        <source>时钟图片文件夹 %1 是符号链接，时钟的设置暂时无法保存。本次的更改会在它恢复为普通文件夹后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>A pasta de imagens do relógio %1 é uma ligação simbólica, por isso as definições do relógio não podem ser guardadas agora. As alterações desta sessão são guardadas quando voltar a ser uma pasta normal; se a aplicação for fechada antes disso, perdem-se.</translation>
    </message>
    <message>
        <source>无法写入 %1，时钟的设置暂时无法保存。本次的更改会在可以写入后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>Não é possível escrever em %1, por isso as definições do relógio não podem ser guardadas agora. As alterações desta sessão são guardadas quando for possível escrever; se a aplicação for fechada antes disso, perdem-se.</translation>
    </message>
    <message>
        <source>等待保存到时钟数据文件 %1 的更改过多，本次运行中此后的更改将不会被保存。</source>
        <translation>Há demasiadas alterações à espera de serem guardadas no ficheiro de dados do relógio %1; as alterações seguintes desta sessão não são guardadas.</translation>
    </message>
    <message>
        <source>本次对时钟的更改无法保存到 %1，已丢失。</source>
        <translation>As alterações do relógio desta sessão não puderam ser guardadas em %1 e perderam-se.</translation>
    </message>
    <message>
        <source>时钟数据将超过 %1 能被读取的大小，时钟的设置暂时无法保存。本次的更改会在数据变小后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>Os dados do relógio ficariam maiores do que %1 pode ser para ainda ser lido, por isso as definições do relógio não podem ser guardadas agora. As alterações desta sessão são guardadas quando os dados forem menores; se a aplicação for fechada antes disso, perdem-se.</translation>
    </message>
    <message>
        <source>时钟数据文件已损坏，其原样副本保存在 %1。能读出的时钟设置已保留，其余的会在时钟连接后重新读取。</source>
        <translation>O ficheiro de dados do relógio estava danificado; uma cópia tal como estava foi guardada em %1. As definições dos relógios que puderam ser lidas mantêm-se; o resto é lido novamente dos relógios quando se ligarem.</translation>
    </message>
    <message>
        <source>时钟数据文件过大，不是时钟数据，已原样移到 %1。时钟的设置会在时钟连接后重新读取。</source>
        <translation>O ficheiro de dados do relógio era demasiado grande para conter dados do relógio e foi movido, sem alterações, para %1. As definições dos relógios são lidas novamente dos relógios quando se ligarem.</translation>
    </message>
    <message>
        <source>部分时钟图片超出了可载入的大小，本次没有载入；时钟连接后，这里显示的图片以时钟上的为准。未载入图片的文件不会被删除，位于 %1。</source>
        <translation>Algumas imagens do relógio são maiores do que é possível carregar e não foram carregadas desta vez; quando o relógio se ligar, aqui serão mostradas as imagens do relógio. Os ficheiros das imagens não carregadas não são eliminados; estão em %1.</translation>
    </message>
    <message>
        <source>无法把 Wi-Fi 设置交给设备:%1</source>
        <translation>Não foi possível entregar as definições de Wi-Fi ao dispositivo: %1</translation>
    </message>
    <message>
        <source>局域网中有多台设备使用这个序列号，Wi-Fi 设置未发送</source>
        <translation>Vários dispositivos na rede local usam este número de série; as definições de Wi-Fi não foram enviadas</translation>
    </message>
    <message>
        <source>设备不在局域网中，Wi-Fi 设置未发送；请确认设备已开机并联网后重试</source>
        <translation>O dispositivo não está na rede local, por isso as definições de Wi-Fi não foram enviadas; verifique se está ligado e online e tente novamente</translation>
    </message>
    <message>
        <source>与设备的蓝牙连接已断开，Wi-Fi 设置未发送；请返回并重新连接设备</source>
        <translation>A ligação Bluetooth ao dispositivo perdeu-se, por isso as definições de Wi-Fi não foram enviadas; volte atrás e ligue novamente ao dispositivo</translation>
    </message>
    <message>
        <source>设备拒绝了这些设置(代码 %1)</source>
        <translation>O dispositivo recusou estas definições (código %1)</translation>
    </message>
    <message>
        <source>此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片</source>
        <translation>Este GIF é demasiado grande para abrir. Escolha uma imagem mais pequena ou com menos fotogramas.</translation>
    </message>
</context>
<context>
    <name>TimedProgressDialog</name>
    <message>
        <source>正在加载预设文件...</source>
        <translation>A carregar o perfil...</translation>
    </message>
</context>
<context>
    <name>ToastDialogImpl</name>
    <message>
        <source>保存成功</source>
        <translation>Guardado com êxito</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>Eliminado com êxito</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>Falha na importação</translation>
    </message>
</context>
<context>
    <name>TourGuide</name>
    <message>
        <source>新手引导 %1 / 3</source>
        <translation>Guia de introdução %1 / 3</translation>
    </message>
</context>
<context>
    <name>TranslationString</name>
    <message>
        <source>按一下</source>
        <translation>Premir uma vez</translation>
    </message>
    <message>
        <source>连按两下</source>
        <translation>Premir duas vezes</translation>
    </message>
    <message>
        <source>长按</source>
        <translation>Manter premido</translation>
    </message>
    <message>
        <source>按压旋转CCW</source>
        <translation>Premir e rodar CCW</translation>
    </message>
    <message>
        <source>旋转CCW</source>
        <translation>Rodar CCW</translation>
    </message>
    <message>
        <source>按/轻按</source>
        <translation>Premir/tocar</translation>
    </message>
    <message>
        <source>旋转CW</source>
        <translation>Rodar CW</translation>
    </message>
    <message>
        <source>按压旋转CW</source>
        <translation>Premir e rodar CW</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>主界面</source>
        <translation>Janela principal</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Sair</translation>
    </message>
</context>
<context>
    <name>TurnletWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>TypeControl</name>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>创建默认预设</source>
        <translation>Criar perfil predefinido</translation>
    </message>
    <message>
        <source>创建一个新的自定义预设文件</source>
        <translation>Criar um novo perfil personalizado</translation>
    </message>
    <message>
        <source>创建关联预设</source>
        <translation>Criar perfil associado</translation>
    </message>
    <message>
        <source>创建一个预设文件关联已有的应用程序</source>
        <translation>Criar um perfil associado a uma aplicação existente</translation>
    </message>
    <message>
        <source>导入本地预设</source>
        <translation>Importar perfil local</translation>
    </message>
    <message>
        <source>从电脑本地导入您的预设文件</source>
        <translation>Importar o seu perfil a partir do computador</translation>
    </message>
</context>
<context>
    <name>TypeWidget</name>
    <message>
        <source>预设文件名字不能为空，请重新输入</source>
        <translation>O nome do perfil não pode estar vazio. Introduza-o novamente</translation>
    </message>
    <message>
        <source>该名称已被占用，请重试</source>
        <translation>Este nome já está a ser utilizado. Tente novamente</translation>
    </message>
</context>
<context>
    <name>UiStrings</name>
    <message>
        <source>功能类型匹配</source>
        <translation>Tipos de função correspondentes</translation>
    </message>
    <message>
        <source>功能类型与设备键位对应</source>
        <translation>Cada tipo de função corresponde aos seus controlos</translation>
    </message>
    <message>
        <source>旋钮功能，仅支持拖拽至旋钮键位；</source>
        <translation>As funções de botão rotativo só podem ser largadas em botões rotativos;</translation>
    </message>
    <message>
        <source>按键功能，仅支持拖拽至按键键位。</source>
        <translation>as funções de tecla só em teclas.</translation>
    </message>
    <message>
        <source>全新 POP 功能</source>
        <translation>A nova função POP</translation>
    </message>
    <message>
        <source>快速切换插件或预设</source>
        <translation>Mude rapidamente de plugin ou predefinição</translation>
    </message>
    <message>
        <source>按键唤出弹窗 → 旋钮选择 → 按压旋钮确认</source>
        <translation>Prima a tecla para abrir a janela → rode o botão para escolher → prima o botão para confirmar</translation>
    </message>
    <message>
        <source>功能弹窗</source>
        <translation>Janela de funções</translation>
    </message>
    <message>
        <source>鼠标双击进入设置</source>
        <translation>Faça duplo clique para abrir as definições</translation>
    </message>
    <message>
        <source>将插件或预设拖入圆环，即可完成配置</source>
        <translation>Arraste um plugin ou predefinição para o anel para o configurar</translation>
    </message>
    <message>
        <source>预设弹窗</source>
        <translation>Janela de predefinições</translation>
    </message>
    <message>
        <source>快速切换预设</source>
        <translation>Mude rapidamente de predefinição</translation>
    </message>
    <message>
        <source>按顺序读取当前预设，自动分配至圆环</source>
        <translation>As predefinições atuais preenchem o anel pela sua ordem</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>开始体验</source>
        <translation>Começar</translation>
    </message>
    <message>
        <source>锁定麦克风选择</source>
        <translation>Bloquear a escolha do microfone</translation>
    </message>
    <message>
        <source>手动绑定麦克风设备。</source>
        <translation>Associe um microfone manualmente.</translation>
    </message>
    <message>
        <source>开启后，系统更改麦克风时不能选择。</source>
        <translation>Quando ativo, uma mudança de microfone do sistema não altera a escolha.</translation>
    </message>
    <message>
        <source>未识别到任何输入设备</source>
        <translation>Nenhum dispositivo de entrada encontrado</translation>
    </message>
    <message>
        <source>不保存并退出？</source>
        <translation>Fechar sem guardar?</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>最近使用图片</source>
        <translation>Imagens recentes</translation>
    </message>
    <message>
        <source>暂无最近使用图片</source>
        <translation>Não há imagens recentes</translation>
    </message>
    <message>
        <source>该应用已有绑定预设</source>
        <translation>Esta aplicação já tem um perfil associado</translation>
    </message>
    <message>
        <source>已有预设绑定此应用，新建预设将无法自动关联，是否继续创建？</source>
        <translation>Já existe um perfil associado a esta aplicação; o novo perfil não será associado automaticamente. Pretende continuar?</translation>
    </message>
    <message>
        <source>删除设备</source>
        <translation>Eliminar dispositivo</translation>
    </message>
    <message>
        <source>已离线</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>完成里面的动作后，自动返回上一页面</source>
        <translation>Regressar automaticamente à página anterior após concluir uma ação interior</translation>
    </message>
    <message>
        <source>唤醒时显示提示文案</source>
        <translation>Mostrar uma mensagem ao ativar</translation>
    </message>
    <message>
        <source>提示：</source>
        <translation>Sugestão:</translation>
    </message>
    <message>
        <source>此功能将按预设顺序自动调用配置，且不支持手动配置</source>
        <translation>Esta funcionalidade aplica automaticamente as configurações pela ordem predefinida e não permite configuração manual</translation>
    </message>
    <message>
        <source>点击开始录入键位</source>
        <translation>Clique para começar a gravar teclas</translation>
    </message>
    <message>
        <source>麦克风输入：</source>
        <translation>Entrada de microfone:</translation>
    </message>
    <message>
        <source>鼠标左键</source>
        <translation>Botão esquerdo do mouse</translation>
    </message>
    <message>
        <source>鼠标右键</source>
        <translation>Botão direito do mouse</translation>
    </message>
    <message>
        <source>鼠标中键</source>
        <translation>Botão do meio do mouse</translation>
    </message>
    <message>
        <source>滚轮向上</source>
        <translation>Roda para cima</translation>
    </message>
    <message>
        <source>滚轮向下</source>
        <translation>Roda para baixo</translation>
    </message>
    <message>
        <source>鼠标侧键前进</source>
        <translation>Botão lateral do mouse (avançar)</translation>
    </message>
    <message>
        <source>鼠标侧键后退</source>
        <translation>Botão lateral do mouse (retroceder)</translation>
    </message>
    <message>
        <source>修饰键</source>
        <translation>Modificadoras</translation>
    </message>
    <message>
        <source>字母</source>
        <translation>Letras</translation>
    </message>
    <message>
        <source>数字符号</source>
        <translation>Números e símbolos</translation>
    </message>
    <message>
        <source>功能键</source>
        <translation>Teclas de função</translation>
    </message>
    <message>
        <source>F键</source>
        <translation>Teclas F</translation>
    </message>
    <message>
        <source>数字小键盘</source>
        <translation>Teclado numérico</translation>
    </message>
    <message>
        <source>鼠标键</source>
        <translation>Botões do mouse</translation>
    </message>
    <message>
        <source>按下键位或从下方添选</source>
        <translation>Prima uma tecla ou escolha abaixo</translation>
    </message>
    <message>
        <source>区分左/右修饰键</source>
        <translation>Distinguir modificadoras esquerda/direita</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>添选鼠标键位</source>
        <translation>Escolher botão do mouse</translation>
    </message>
    <message>
        <source>添加键盘键位</source>
        <translation>Adicionar tecla do teclado</translation>
    </message>
    <message>
        <source>隐藏菜单栏图标：</source>
        <translation>Ocultar ícone da barra de menus:</translation>
    </message>
    <message>
        <source>是否要删除此设备？</source>
        <translation>Remover este dispositivo?</translation>
    </message>
    <message>
        <source>与设备关联的配置文件将被删除。</source>
        <translation>Os perfis associados ao dispositivo serão eliminados.</translation>
    </message>
    <message>
        <source>请先断开再删除</source>
        <translation>Desligue o dispositivo antes de o eliminar</translation>
    </message>
</context>
<context>
    <name>Wait</name>
    <message>
        <source>正在等待</source>
        <translation>Aguardando</translation>
    </message>
</context>
<context>
    <name>dailIndicator</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>diallabel</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>main_dial_window</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
</context>
<context>
    <name>updatedlg</name>
    <message>
        <source>现在有新版本的 Tavelo Studio!</source>
        <translation>Está disponível uma nova versão do Tavelo Studio!</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>Atualização de software</translation>
    </message>
    <message>
        <source>Tavelo Studio %1 现在可用 -- 您的当前版本是 %2 . 
是否要立即安装?</source>
        <translation>O Tavelo Studio %1 está disponível. A sua versão atual é a %2.
Pretende instalá-la agora?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Concluir</translation>
    </message>
    <message>
        <source>下载失败,可能是新版本地址异常!</source>
        <translation>A transferência falhou; o endereço da nova versão pode estar incorreto!</translation>
    </message>
    <message>
        <source>确定要取消升级吗？</source>
        <translation>Pretende cancelar a atualização?</translation>
    </message>
    <message>
        <source>取消后应用将关闭，下次启动仍会提示升级哦～</source>
        <translation>Se cancelar, a aplicação será fechada; a atualização voltará a ser proposta no próximo arranque.</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>跳过此版本</source>
        <translation>Ignorar esta versão</translation>
    </message>
    <message>
        <source>稍后提示</source>
        <translation>Lembrar mais tarde</translation>
    </message>
    <message>
        <source>安装更新</source>
        <translation>Instalar atualização</translation>
    </message>
    <message>
        <source>查看更新内容</source>
        <translation>Ver novidades</translation>
    </message>
    <message>
        <source>下载已拒绝:未加密的 http 地址,且没有校验值</source>
        <translation>Download recusado: um endereço http sem criptografia e sem soma de verificação</translation>
    </message>
    <message>
        <source>下载已拒绝:新版本的地址不被允许</source>
        <translation>Download recusado: o endereço da nova versão não é permitido</translation>
    </message>
    <message>
        <source>下载已拒绝:更新没有给出有效的校验值</source>
        <translation>Download recusado: a atualização não indica uma soma de verificação válida</translation>
    </message>
</context>
<context>
    <name>SearchBox</name>
    <message>
        <source>请输入城市名称</source>
        <translation>Introduza o nome de uma cidade</translation>
    </message>
</context>
<context>
    <name>SearchResultList</name>
    <message>
        <source>暂无搜索结果</source>
        <translation>Sem resultados</translation>
    </message>
</context>
<context>
    <name>citysearcher</name>
    <message>
        <source>城市搜索</source>
        <translation>Pesquisar cidade</translation>
    </message>
</context>
<context>
    <name>AccountDialog</name>
    <message>
        <source>输入验证码</source>
        <translation>Introduza o código</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>Enviar código</translation>
    </message>
    <message>
        <source>输入手机号码或者邮箱地址</source>
        <translation>Introduza um número de telefone ou e-mail</translation>
    </message>
    <message>
        <source>输入密码</source>
        <translation>Introduza a palavra-passe</translation>
    </message>
    <message>
        <source>输入昵称</source>
        <translation>Introduza uma alcunha</translation>
    </message>
    <message>
        <source>确认并登录</source>
        <translation>Confirmar e iniciar sessão</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Iniciar sessão</translation>
    </message>
    <message>
        <source>注册</source>
        <translation>Registar</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Esqueci-me da palavra-passe</translation>
    </message>
    <message>
        <source>已有账号？</source>
        <translation>Já tem conta?</translation>
    </message>
    <message>
        <source>立即登录</source>
        <translation>Iniciar sessão agora</translation>
    </message>
    <message>
        <source>还没有账号？</source>
        <translation>Ainda não tem conta?</translation>
    </message>
    <message>
        <source>立即注册</source>
        <translation>Registar agora</translation>
    </message>
    <message>
        <source>忘记密码？</source>
        <translation>Esqueceu-se da palavra-passe?</translation>
    </message>
    <message>
        <source>返回登录</source>
        <translation>Voltar ao início de sessão</translation>
    </message>
    <message>
        <source>无法在这台电脑上保存账号。请确认磁盘有可用空间、设置文件夹可以写入，然后重试。</source>
        <translation>Não foi possível guardar a conta neste computador. Verifique se o disco tem espaço livre e se a pasta de definições pode ser escrita e tente novamente.</translation>
    </message>
    <message>
        <source>账号服务的地址 %1 被拒绝：只能使用 https 地址，或指向本机（localhost 或回环地址）的 http 地址。</source>
        <translation>O endereço do serviço de conta %1 foi recusado: só pode ser usado um endereço https ou um endereço http deste computador (localhost ou um endereço de loopback).</translation>
    </message>
    <message>
        <source>账号服务的地址 %1 被拒绝：地址中不能包含用户名或密码。</source>
        <translation>O endereço do serviço de conta %1 foi recusado: um endereço não pode conter nome de utilizador nem palavra-passe.</translation>
    </message>
</context>
<context>
    <name>MarketplaceWidget</name>
    <message>
        <source>探索更多插件、预设文件、图标 </source>
        <translation>Explore mais plug-ins, perfis e ícones </translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>Comentários</translation>
    </message>
    <message>
        <source>点击反馈需求</source>
        <translation>Clique para pedir uma funcionalidade</translation>
    </message>
    <message>
        <source>应用市场</source>
        <translation>Marketplace</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Popular</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recentes</translation>
    </message>
    <message>
        <source>A-Z</source>
        <translation>A-Z</translation>
    </message>
    <message>
        <source>Z-A</source>
        <translation>Z-A</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>Plug-ins</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>Perfis</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>Ícones</translation>
    </message>
    <message>
        <source>发现</source>
        <translation>Descobrir</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>Ordenar</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>Categoria</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>未找到，点击这里提交反馈</source>
        <translation>Nada encontrado, clique aqui para enviar feedback</translation>
    </message>
    <message>
        <source>产品数据为空, 重新查询. 第</source>
        <translation>Sem produtos, a consultar novamente. Tentativa </translation>
    </message>
    <message>
        <source>/3次. </source>
        <translation>/3. </translation>
    </message>
    <message>
        <source>全部查询结束</source>
        <translation>Todas as tentativas terminaram</translation>
    </message>
    <message>
        <source>无法连接应用市场服务（%1）。请检查网络连接，然后点击“刷新”。</source>
        <translation>Não é possível contactar o serviço do mercado (%1). Verifique a ligação de rede e prima «Atualizar».</translation>
    </message>
    <message>
        <source>无法连接应用市场服务（%1），正在重试（第 %2 次，共 3 次）...</source>
        <translation>Não é possível contactar o serviço do mercado (%1). A tentar novamente (%2 de 3)...</translation>
    </message>
    <message>
        <source>正在读取应用市场的目录...</source>
        <translation>A carregar o catálogo do mercado...</translation>
    </message>
    <message>
        <source>应用市场服务出错:%1。请稍后点击“刷新”重试。</source>
        <translation>O serviço do mercado falhou: %1. Prima «Atualizar» para tentar mais tarde.</translation>
    </message>
    <message>
        <source>应用市场服务出错:%1。正在重试（第 %2 次，共 3 次）...</source>
        <translation>O serviço do mercado falhou: %1. A tentar novamente (%2 de 3)...</translation>
    </message>
</context>
<context>
    <name>PlaceWidget</name>
    <message>
        <source>安装</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Transferir</translation>
    </message>
    <message>
        <source>已安装</source>
        <translation>Instalado</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>安裝中...</source>
        <translation>A instalar...</translation>
    </message>
    <message>
        <source>无法安装：应用市场没有返回下载地址。请检查网络连接后重试。</source>
        <translation>não pôde ser instalado: o mercado não enviou o endereço de transferência. Verifique a ligação de rede e tente novamente.</translation>
    </message>
</context>
<context>
    <name>SearchLineEdit</name>
    <message>
        <source>搜索插件、预设文件、图标等</source>
        <translation>Pesquisar plug-ins, perfis, ícones e mais</translation>
    </message>
</context>
<context>
    <name>PlacePluginWidget</name>
    <message>
        <source>应用1</source>
        <translation>App 1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Tavelo</source>
        <translation>Tavelo</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Descrição</translation>
    </message>
</context>
<context>
    <name>PlaceProfileWidget</name>
    <message>
        <source>应用1</source>
        <translation>App 1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Descrição</translation>
    </message>
</context>
<context>
    <name>PlaceIconWidget</name>
    <message>
        <source>应用1</source>
        <translation>App 1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Descrição</translation>
    </message>
</context>
<context>
    <name>ProductInformationWidget</name>
    <message>
        <source>返回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>简介：</source>
        <translation>Introdução:</translation>
    </message>
    <message>
        <source>功能描述：</source>
        <translation>Funcionalidades:</translation>
    </message>
    <message>
        <source>更新日期：</source>
        <translation>Atualizado:</translation>
    </message>
    <message>
        <source>版本：</source>
        <translation>Versão:</translation>
    </message>
    <message>
        <source>附加链接</source>
        <translation>Ligação adicional</translation>
    </message>
</context>
<context>
    <name>StylePreviewTile</name>
    <message>
        <source>预览</source>
        <translation>Amostra</translation>
    </message>
</context>
<context>
    <name>ActionManager</name>
    <message>
        <source>没有可用的音频输出设备，无法播放声音。请连接扬声器或耳机后重试。</source>
        <translation>Não há nenhum dispositivo de saída de áudio disponível; o som não pode ser reproduzido. Ligue altifalantes ou auscultadores e tente novamente.</translation>
    </message>
</context>
<context>
    <name>ApiError</name>
    <message>
        <source>Tavelo 云服务拒绝了请求。请稍后再试。</source>
        <translation>O serviço na nuvem Tavelo recusou o pedido. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>Tavelo 云服务拒绝了请求：%1</source>
        <translation>O serviço na nuvem Tavelo recusou o pedido: %1</translation>
    </message>
    <message>
        <source>Tavelo 云服务返回的应答无法读取。请稍后再试。</source>
        <translation>O serviço na nuvem Tavelo enviou uma resposta que não foi possível ler. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>无法连接 Tavelo 云服务。请检查网络连接后重试。</source>
        <translation>Não foi possível contactar o serviço na nuvem Tavelo. Verifique a ligação à Internet e tente novamente.</translation>
    </message>
    <message>
        <source>有字段为空。请填写所有字段后再保存。</source>
        <translation>Há um campo vazio. Preencha todos os campos e guarde novamente.</translation>
    </message>
    <message>
        <source>条目无法准备发送。请缩短过长的条目后再保存。</source>
        <translation>Não foi possível preparar as entradas para envio. Encurte as entradas longas e guarde novamente.</translation>
    </message>
    <message>
        <source>Tavelo 云服务请求失败：%1。请稍后再试。</source>
        <translation>O pedido ao serviço na nuvem Tavelo falhou: %1. Tente novamente mais tarde.</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>此电脑的蓝牙已关闭。请在系统设置中开启蓝牙，然后重试。</source>
        <translation>O Bluetooth está desligado neste computador. Ligue-o nas definições do sistema e tente novamente.</translation>
    </message>
</context>
<context>
    <name>ReplyFailure</name>
    <message>
        <source>应答无法读取</source>
        <translation>Não é possível ler a resposta</translation>
    </message>
    <message>
        <source>没有及时应答</source>
        <translation>Sem resposta a tempo</translation>
    </message>
    <message>
        <source>应答过大</source>
        <translation>A resposta é demasiado grande</translation>
    </message>
    <message>
        <source>地址不被允许:%1</source>
        <translation>Endereço não permitido: %1</translation>
    </message>
    <message>
        <source>服务器应答出错(HTTP %1)</source>
        <translation>O servidor respondeu com um erro (HTTP %1)</translation>
    </message>
    <message>
        <source>连接被拒绝(%1)</source>
        <translation>Ligação recusada por %1</translation>
    </message>
    <message>
        <source>找不到主机(%1)</source>
        <translation>Anfitrião não encontrado: %1</translation>
    </message>
    <message>
        <source>应答前连接已断开</source>
        <translation>A ligação foi fechada antes de uma resposta</translation>
    </message>
    <message>
        <source>重定向过多</source>
        <translation>Demasiados redirecionamentos</translation>
    </message>
    <message>
        <source>无法建立安全连接</source>
        <translation>Não foi possível estabelecer uma ligação segura</translation>
    </message>
    <message>
        <source>请求已取消</source>
        <translation>O pedido foi cancelado</translation>
    </message>
    <message>
        <source>网络错误(%1)</source>
        <translation>Erro de rede em %1</translation>
    </message>
    <message>
        <source>应答未完整传完连接就已断开</source>
        <translation>A ligação fechou antes de a resposta chegar completa</translation>
    </message>
    <message>
        <source>服务器的应答头过长</source>
        <translation>Os cabeçalhos da resposta eram demasiado longos</translation>
    </message>
    <message>
        <source>服务器将请求转到别处(HTTP %1)</source>
        <translation>O servidor encaminhou o pedido para outro lugar (HTTP %1)</translation>
    </message>
    <message>
        <source>服务器应答内容未修改(HTTP 304)</source>
        <translation>O servidor respondeu que nada mudou (HTTP 304)</translation>
    </message>
    <message>
        <source>服务器发送的数据超出其应答,连接已关闭</source>
        <translation>O servidor enviou mais do que as suas respostas contêm; a ligação foi fechada</translation>
    </message>
</context>
<context>
    <name>DeviceInfoWidget</name>
    <message>
        <source>无法检查新固件。%1</source>
        <translation>Não foi possível verificar se há firmware novo. %1</translation>
    </message>
</context>
<context>
    <name>DeviceProtocolError</name>
    <message>
        <source>时钟拒绝了请求</source>
        <translation>O relógio recusou o pedido</translation>
    </message>
    <message>
        <source>时钟拒绝了请求:%1</source>
        <translation>O relógio recusou o pedido: %1</translation>
    </message>
    <message>
        <source>时钟拒绝了请求(代码 %1)</source>
        <translation>O relógio recusou o pedido (código %1)</translation>
    </message>
    <message>
        <source>时钟拒绝了请求(代码 %1):%2</source>
        <translation>O relógio recusou o pedido (código %1): %2</translation>
    </message>
</context>
<context>
    <name>TikoraLocale</name>
    <message>
        <source>更新服务拒绝了检查(代码 %1)</source>
        <translation>O serviço de atualização recusou a verificação (código %1)</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查(代码 %1):%2</source>
        <translation>O serviço de atualização recusou a verificação (código %1): %2</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查:%1</source>
        <translation>O serviço de atualização recusou a verificação: %1</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查。请稍后再试。</source>
        <translation>O serviço de atualização recusou a verificação. Tente novamente mais tarde.</translation>
    </message>
</context>
<context>
    <name>PopKeyPanel</name>
    <message>
        <source>功能弹窗不支持这个操作。</source>
        <translation>A janela de funções não aceita esta ação.</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Colar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
</context>
</TS>
