<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="zh_CN">
<context>
    <name>BoardDrop</name>
    <message>
        <source>这台设备还没有配置文件，操作无法放置。请先用“+”创建配置文件，再拖入操作。</source>
        <translation>Este dispositivo aún no tiene perfil, así que la acción no se puede colocar. Cree primero un perfil con «+» y vuelva a arrastrar la acción.</translation>
    </message>
    <message>
        <source>操作未能保存到此按键，请重试。</source>
        <translation>No se pudo guardar la acción en este control. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>文件夹键和文件夹的返回键保留自己的操作，不能被替换。</source>
        <translation>Una tecla de carpeta y la tecla de volver de una carpeta conservan su propia acción; no se puede sustituir.</translation>
    </message>
    <message>
        <source>这是一个按键：旋钮的操作不能放在这里。</source>
        <translation>Esto es una tecla: la acción de un mando giratorio no se puede colocar aquí.</translation>
    </message>
    <message>
        <source>这是一个旋钮：按键的操作不能放在这里。</source>
        <translation>Esto es un mando giratorio: la acción de una tecla no se puede colocar aquí.</translation>
    </message>
    <message>
        <source>这个操作属于另一种控件，不能放在这里。</source>
        <translation>Esta acción pertenece a otro tipo de control y no se puede colocar aquí.</translation>
    </message>
    <message>
        <source>这个操作不能放进多项操作。</source>
        <translation>Esta acción no se puede colocar en una multiacción.</translation>
    </message>
    <message>
        <source>这台设备不支持这个操作。</source>
        <translation>Este dispositivo no admite esta acción.</translation>
    </message>
    <message>
        <source>只能在同一个配置文件中交换操作。</source>
        <translation>Las acciones solo se pueden intercambiar dentro de un mismo perfil.</translation>
    </message>
    <message>
        <source>多项操作中的操作只能在同一个多项操作中交换。</source>
        <translation>Las acciones de una multiacción solo se pueden intercambiar dentro de esa multiacción.</translation>
    </message>
    <message>
        <source>操作所需的文件未能复制，此按键保持不变。请确认磁盘有可用空间。</source>
        <translation>No se pudo copiar un archivo que necesita la acción; la tecla no ha cambiado. Compruebe que el disco tiene espacio libre.</translation>
    </message>
    <message>
        <source>这里没有可以编辑的操作，未做任何更改。</source>
        <translation>Aquí no hay ninguna acción que editar; no se ha cambiado nada.</translation>
    </message>
</context>
<context>
    <name>DeckInUseNotice</name>
    <message>
        <source>已被其他应用程序使用</source>
        <translation>En uso por otra aplicación</translation>
    </message>
    <message>
        <source>已连接的设备正被其他应用程序使用，该应用程序退出后即在此连接</source>
        <translation>Un dispositivo conectado está en uso por otra aplicación. Se conectará aquí en cuanto esa aplicación se cierre.</translation>
    </message>
</context>
<context>
    <name>ActionDelayEditorClass</name>
    <message>
        <source>延迟：</source>
        <translation>Retardo:</translation>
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
        <translation>Abrir ventana de perfiles</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>只需要按下视窗按钮，即可显示唤醒预设弹窗。</source>
        <translation>Solo tienes que pulsar el botón Vista para mostrar la ventana de perfiles.</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>使用光标选择您想要执行的操作，并点击它，就可切换预设文件。</source>
        <translation>Usa el cursor para seleccionar la acción que quieras y haz clic en ella para cambiar de perfil.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Finalizar</translation>
    </message>
</context>
<context>
    <name>AiAgentStateSyncDialog</name>
    <message>
        <source>是否启用 Agent 状态同步？</source>
        <translation>¿Activar la sincronización del estado de Agent?</translation>
    </message>
    <message>
        <source>激活此功能，需开启 Agent 状态同步</source>
        <translation>Para usar esta función, active la sincronización del estado de Agent</translation>
    </message>
    <message>
        <source>将 AI 工具的会话状态同步至支持的设备，方便你在设备上查看。
后续可在设置中开关此功能。</source>
        <translation>Sincroniza el estado de sesión de las herramientas de IA con los dispositivos compatibles para que puedas verlo en el dispositivo.
Puedes activar o desactivar esta función más tarde en Ajustes.</translation>
    </message>
    <message>
        <source>启用后</source>
        <translation>Al activarlo</translation>
    </message>
    <message>
        <source>读取会话信息，仅用于设备展示</source>
        <translation>La información de sesión se lee solo para mostrarla en el dispositivo</translation>
    </message>
    <message>
        <source>所有数据均在本机处理，不会上传至服务器</source>
        <translation>Todos los datos se procesan localmente y nunca se suben a un servidor</translation>
    </message>
    <message>
        <source>暂不开启</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>我已阅读并同意 </source>
        <translation>He leído y acepto la </translation>
    </message>
    <message>
        <source>《Tavelo Studio 隐私政策》</source>
        <translation>Política de privacidad de Tavelo Studio</translation>
    </message>
</context>
<context>
    <name>ApplicationWidget</name>
    <message>
        <source>选择应用程序</source>
        <translation>Seleccionar aplicación</translation>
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
        <translation>Ajustar</translation>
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
        <translation>Fuente:</translation>
    </message>
    <message>
        <source>模式：</source>
        <translation>Modo:</translation>
    </message>
    <message>
        <source>静音/取消静音</source>
        <translation>Silenciar / Activar sonido</translation>
    </message>
    <message>
        <source>按下将麦克风静音</source>
        <translation>Pulse para silenciar el micrófono</translation>
    </message>
    <message>
        <source>按下开始讲话</source>
        <translation>Pulse para hablar</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>Volumen:</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation>Unidad de ajuste:</translation>
    </message>
</context>
<context>
    <name>AudioMixerVolume</name>
    <message>
        <source>来源：</source>
        <translation>Fuente:</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation>Unidad de ajuste:</translation>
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
        <translation>Este plugin ya no está disponible</translation>
    </message>
    <message>
        <source>网络异常，请稍后重试</source>
        <translation>Error de red. Inténtelo de nuevo más tarde</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</source>
        <translation>Imágenes (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
    <message>
        <source>图片不符规格，请使用：≤%1像素，≤%2KB</source>
        <translation>La imagen no cumple los requisitos. Use: ≤%1 píxeles, ≤%2 KB</translation>
    </message>
    <message>
        <source>此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片</source>
        <translation>Este GIF es demasiado grande para abrirlo. Elija una imagen más pequeña o con menos fotogramas.</translation>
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
        <translation>Falta el plugin de esta acción</translation>
    </message>
    <message>
        <source>马上查看</source>
        <translation>Ver ahora</translation>
    </message>
    <message>
        <source>标题：</source>
        <translation>Título:</translation>
    </message>
    <message>
        <source>请输入标题</source>
        <translation>Introduzca un título</translation>
    </message>
    <message>
        <source>该设备不支持此插件</source>
        <translation>Este dispositivo no admite este plugin</translation>
    </message>
</context>
<context>
    <name>BaseWidget</name>
    <message>
        <source>退出</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>为%1添加预设文件</source>
        <translation>Añadir perfil para %1</translation>
    </message>
</context>
<context>
    <name>BluetoothGuideDlg</name>
    <message>
        <source>如何连接设备</source>
        <translation>Cómo conectar el dispositivo</translation>
    </message>
    <message>
        <source>添加蓝牙设备 &gt;</source>
        <translation>Añadir BT &gt;</translation>
    </message>
    <message>
        <source>在电脑蓝牙打开状态下：&lt;br/&gt;&lt;b&gt;Step1：&lt;/b&gt;打开设备的开关；&lt;br/&gt;&lt;b&gt;Step2：&lt;/b&gt;长按设备“蓝牙切换键”，设备背面的指示灯开始快速闪烁，&lt;br/&gt;设备进入配对状态；</source>
        <translation>Con el Bluetooth del ordenador activado:&lt;br/&gt;&lt;b&gt;Step1:&lt;/b&gt; Encienda el dispositivo;&lt;br/&gt;&lt;b&gt;Step2:&lt;/b&gt; Mantenga pulsada la tecla Bluetooth del dispositivo hasta que el indicador trasero parpadee rápidamente;&lt;br/&gt;el dispositivo entra en modo de emparejamiento;</translation>
    </message>
    <message>
        <source>1.打开系统设置，然后点击蓝牙。&lt;br/&gt;2.在设备列表中选择要连接的设备并点击连接。&lt;br/&gt;3.按照屏幕说明完成配对。</source>
        <translation>1.Abra Configuración del Sistema y haga clic en Bluetooth.&lt;br/&gt;2.Seleccione en la lista el dispositivo que desea conectar y haga clic en Conectar.&lt;br/&gt;3.Siga las instrucciones en pantalla para completar el emparejamiento.</translation>
    </message>
</context>
<context>
    <name>Chapter</name>
    <message>
        <source>名称：</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>插入自定义标记名称...</source>
        <translation>Insertar nombre de marcador personalizado...</translation>
    </message>
    <message>
        <source>自动编号：</source>
        <translation>Numeración automática:</translation>
    </message>
    <message>
        <source>需要OBS Studio 30.2.0或更新版本。请升级OBS Studio。</source>
        <translation>Requiere OBS Studio 30.2.0 o posterior. Actualice OBS Studio.</translation>
    </message>
    <message>
        <source>录制格式&quot;%1&quot;可能不支持章节标记。请在OBS Studio录制输出设置中选择&quot;Hybrid MP4&quot;</source>
        <translation>Es posible que el formato de grabación &quot;%1&quot; no admita marcadores de capítulo. Seleccione &quot;Hybrid MP4&quot; en los ajustes de salida de grabación de OBS Studio.</translation>
    </message>
    <message>
        <source>如需添加标记，请先开始录制。</source>
        <translation>Para añadir un marcador, inicie primero la grabación.</translation>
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
        <translation>El Bluetooth de este ordenador está desactivado. Active el Bluetooth.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>确定是否删除该预设文件？</source>
        <translation>¿Eliminar este perfil?</translation>
    </message>
    <message>
        <source>版本升级</source>
        <translation>Actualización de versión</translation>
    </message>
    <message>
        <source>有了新版本，快去更新吧~</source>
        <translation>Hay una nueva versión disponible. ¡Actualice ya!</translation>
    </message>
    <message>
        <source>加载失败</source>
        <translation>Error al cargar</translation>
    </message>
    <message>
        <source>退出并重新打开</source>
        <translation>Salir y volver a abrir</translation>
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
        <translation>Crear</translation>
    </message>
</context>
<context>
    <name>CreateWidget</name>
    <message>
        <source>创建默认预设文件</source>
        <translation>Crear perfil predeterminado</translation>
    </message>
    <message>
        <source>为%1创建空白预设文件</source>
        <translation>Crear perfil vacío para %1</translation>
    </message>
</context>
<context>
    <name>CustomIconWidget</name>
    <message>
        <source>修改图标</source>
        <translation>Cambiar icono</translation>
    </message>
    <message>
        <source>图标预览</source>
        <translation>Vista previa del icono</translation>
    </message>
    <message>
        <source>重新上传</source>
        <translation>Volver a subir</translation>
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
        <translation>Imagen</translation>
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
        <translation>Arrastre un plugin aquí…</translation>
    </message>
    <message>
        <source>插件不支持</source>
        <translation>Plugin no compatible</translation>
    </message>
    <message>
        <source>插件丢失</source>
        <translation>Falta el plugin</translation>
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
        <translation>Pegar</translation>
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
        <translation>Guía de la operación combinada</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>添加并配置组合操作功能</source>
        <translation>Añadir y configurar la operación combinada</translation>
    </message>
    <message>
        <source>打开 Tavelo Studio，把「组合操作」插件拖到 Dial 空白按键，绑定 CW（顺时针）、CCW（逆时针）对应的功能。</source>
        <translation>Abra Tavelo Studio, arrastre el plugin «Operación combinada» a una tecla vacía del Dial y asigne las funciones de CW (sentido horario) y CCW (sentido antihorario).</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>硬件触发组合操作</source>
        <translation>Activar la operación combinada desde el hardware</translation>
    </message>
    <message>
        <source>长按已绑定的按键，同时顺时针转旋钮触发「CW 热键」，逆时针转触发「CCW 热键」。</source>
        <translation>Mantenga pulsada la tecla asignada y gire el mando en sentido horario para activar el «atajo CW» o en sentido antihorario para activar el «atajo CCW».</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Finalizar</translation>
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
        <translation>Pegar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>拖动插件到这…</source>
        <translation>Arrastre un plugin aquí…</translation>
    </message>
</context>
<context>
    <name>DialSystemHotkeyEditor</name>
    <message>
        <source>按/轻按：</source>
        <translation>Pulsar/tocar:</translation>
    </message>
    <message>
        <source>旋转CW：</source>
        <translation>Girar CW:</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>Girar CCW:</translation>
    </message>
    <message>
        <source>按压旋转CW：</source>
        <translation>Pulsar y girar CW:</translation>
    </message>
    <message>
        <source>按压旋转CCW：</source>
        <translation>Pulsar y girar CCW:</translation>
    </message>
</context>
<context>
    <name>EditTextDialog</name>
    <message>
        <source>保存您的预设文件</source>
        <translation>Guardar su perfil</translation>
    </message>
    <message>
        <source>最多不可超过20个字符，已超出限定字数</source>
        <translation>Máximo 20 caracteres; se ha superado el límite</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>网络异常，请稍后重试</source>
        <translation>Error de red. Inténtelo de nuevo más tarde</translation>
    </message>
    <message>
        <source>用户名或密码错误</source>
        <translation>Nombre de usuario o contraseña incorrectos</translation>
    </message>
    <message>
        <source>验证码不正确</source>
        <translation>Código de verificación incorrecto</translation>
    </message>
    <message>
        <source>您的邮箱未被注册过，请先注册</source>
        <translation>Este correo electrónico no está registrado. Regístrese primero</translation>
    </message>
    <message>
        <source>您的手机号码未被注册过，请先注册</source>
        <translation>Este número de móvil no está registrado. Regístrese primero</translation>
    </message>
    <message>
        <source>您的手机号码已被注册过</source>
        <translation>Este número de móvil ya está registrado</translation>
    </message>
    <message>
        <source>您的邮箱已被注册过</source>
        <translation>Este correo electrónico ya está registrado</translation>
    </message>
    <message>
        <source>手机号格式不正确，请输入11位手机号</source>
        <translation>Formato de número de móvil no válido. Introduzca un número de 11 dígitos</translation>
    </message>
    <message>
        <source>邮箱格式输入不正确</source>
        <translation>Formato de correo electrónico no válido</translation>
    </message>
    <message>
        <source>验证码格式不对,请输入6位数的验证码</source>
        <translation>Formato del código de verificación no válido. Introduzca un código de 6 dígitos</translation>
    </message>
    <message>
        <source>密码格式输入错误，要求为：英文字母、数字、字符组合</source>
        <translation>Formato de contraseña no válido: combine letras, números y símbolos</translation>
    </message>
    <message>
        <source>未知错误码: %1</source>
        <translation>Código de error desconocido: %1</translation>
    </message>
</context>
<context>
    <name>Filter</name>
    <message>
        <source>来源：</source>
        <translation>Fuente:</translation>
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
        <translation>Alinear abajo</translation>
    </message>
    <message>
        <source>居中对齐</source>
        <translation>Centrar</translation>
    </message>
    <message>
        <source>顶部对齐</source>
        <translation>Alinear arriba</translation>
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
        <translation>Eliminar paquete de iconos</translation>
    </message>
    <message>
        <source>确定要删除图标包“%1”吗？</source>
        <translation>¿Eliminar el paquete de iconos «%1»?</translation>
    </message>
    <message>
        <source>图标库</source>
        <translation>Biblioteca de iconos</translation>
    </message>
    <message>
        <source>搜索图标</source>
        <translation>Buscar iconos</translation>
    </message>
    <message>
        <source>正在加载图标</source>
        <translation>Cargando iconos</translation>
    </message>
    <message>
        <source>未找到内容</source>
        <translation>No se encontraron resultados</translation>
    </message>
    <message>
        <source>获取图标包</source>
        <translation>Obtener paquetes de iconos</translation>
    </message>
</context>
<context>
    <name>InputDialogImpl</name>
    <message>
        <source>重命名你的预设文件</source>
        <translation>Cambiar el nombre del perfil</translation>
    </message>
    <message>
        <source>保存您的预设文件</source>
        <translation>Guardar su perfil</translation>
    </message>
    <message>
        <source>请输入预设名</source>
        <translation>Introduzca el nombre del perfil</translation>
    </message>
    <message>
        <source>最多不可超过40个字符，已超出限定字数</source>
        <translation>Máximo 40 caracteres; se ha superado el límite</translation>
    </message>
</context>
<context>
    <name>ItemBeanButtonEditor</name>
    <message>
        <source>双击可换图标，支持多种格式</source>
        <translation>Haga doble clic para cambiar el icono (admite varios formatos)</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>Icono</translation>
    </message>
    <message>
        <source>选择本地文件</source>
        <translation>Seleccionar archivo local</translation>
    </message>
    <message>
        <source>打开图标库</source>
        <translation>Abrir biblioteca de iconos</translation>
    </message>
    <message>
        <source>重置为默认</source>
        <translation>Restablecer predeterminado</translation>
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
        <translation>Pegar</translation>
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
        <translation>Pegar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>移至文件夹</source>
        <translation>Mover a carpeta</translation>
    </message>
    <message>
        <source>移至多项操作</source>
        <translation>Mover a multiacción</translation>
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
        <translation>Brillo:</translation>
    </message>
    <message>
        <source>色温：</source>
        <translation>Temperatura de color:</translation>
    </message>
    <message>
        <source>步长：</source>
        <translation>Paso:</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>光效：</source>
        <translation>Efecto:</translation>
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
        <translation>Fuente:</translation>
    </message>
    <message>
        <source>操作：</source>
        <translation>Acción:</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Reproducir/Pausar</translation>
    </message>
    <message>
        <source>播放/停止</source>
        <translation>Reproducir/Detener</translation>
    </message>
    <message>
        <source>播放/从头播放</source>
        <translation>Reproducir / Desde el principio</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>媒体播放时间显示</source>
        <translation>Visualización del tiempo de reproducción</translation>
    </message>
    <message>
        <source>播放时：</source>
        <translation>Durante la reproducción:</translation>
    </message>
    <message>
        <source>仅显示来源名称</source>
        <translation>Mostrar solo el nombre de la fuente</translation>
    </message>
    <message>
        <source>显示正计时</source>
        <translation>Mostrar tiempo transcurrido</translation>
    </message>
    <message>
        <source>显示倒计时</source>
        <translation>Mostrar tiempo restante</translation>
    </message>
</context>
<context>
    <name>MenuItemWidget</name>
    <message>
        <source>已连接</source>
        <translation>Conectado</translation>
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
        <translation>Pegar</translation>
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
        <translation>Arrastre una acción desde la derecha y suéltela aquí.</translation>
    </message>
</context>
<context>
    <name>MultiAndChildActionEditorClass</name>
    <message>
        <source>内容：</source>
        <translation>Contenido:</translation>
    </message>
    <message>
        <source>个操作</source>
        <translation>acciones</translation>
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
        <translation>Tavelo Studio necesita acceso a las funciones de accesibilidad para activar los atajos de teclado.</translation>
    </message>
    <message>
        <source>打开系统偏好设置</source>
        <translation>Abrir Preferencias del Sistema</translation>
    </message>
</context>
<context>
    <name>PathActionEditor</name>
    <message>
        <source>应用/文件：</source>
        <translation>Aplicación/archivo:</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenu</name>
    <message>
        <source>玩法设置</source>
        <translation>Ajustes rápidos</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenuV2</name>
    <message>
        <source>玩法设置</source>
        <translation>Ajustes rápidos</translation>
    </message>
</context>
<context>
    <name>PluginJsManager</name>
    <message>
        <source>Select File</source>
        <translation>Seleccionar archivo</translation>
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
        <translation>Mando giratorio</translation>
    </message>
</context>
<context>
    <name>PluginTranslations</name>
    <message>
        <source>IP地址</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>验证</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>扫描局域网</source>
        <translation>Buscar en la red</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>扫描中</source>
        <translation>Buscando</translation>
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
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Bajo</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>音量 -</source>
        <translation>Volumen -</translation>
    </message>
    <message>
        <source>音量 +</source>
        <translation>Volumen +</translation>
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
        <translation>No se encontraron dispositivos.</translation>
    </message>
    <message>
        <source>该IP下没有设备。</source>
        <translation>No hay ningún dispositivo en esta IP.</translation>
    </message>
</context>
<context>
    <name>PluginWidget</name>
    <message>
        <source>%1（启动失败）</source>
        <translation>%1 (no se pudo iniciar)</translation>
    </message>
    <message>
        <source>启动失败：%1</source>
        <translation>No se pudo iniciar: %1</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Aplicación</translation>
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
        <translation>Seleccionar plugin</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>调试模式</source>
        <translation>Modo de depuración</translation>
    </message>
    <message>
        <source>加载</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>重新加载插件</source>
        <translation>Recargar plugin</translation>
    </message>
    <message>
        <source>查看日志</source>
        <translation>Ver registro</translation>
    </message>
    <message>
        <source>删除选中的插件：%1？</source>
        <translation>¿Eliminar el plugin seleccionado: %1?</translation>
    </message>
    <message>
        <source>插件重新加载失败</source>
        <translation>Error al recargar el plugin</translation>
    </message>
    <message>
        <source>请先开启调试模式</source>
        <translation>Active primero el modo de depuración</translation>
    </message>
    <message>
        <source>未找到该插件的日志文件</source>
        <translation>No se encontró el archivo de registro de este plugin</translation>
    </message>
    <message>
        <source>开启调试模式需要重启程序，是否立即重启？</source>
        <translation>Para activar el modo de depuración hay que reiniciar la aplicación. ¿Reiniciar ahora?</translation>
    </message>
    <message>
        <source>取消调试模式需要重启程序，是否立即重启？</source>
        <translation>Para desactivar el modo de depuración hay que reiniciar la aplicación. ¿Reiniciar ahora?</translation>
    </message>
    <message>
        <source>重启程序失败</source>
        <translation>Error al reiniciar la aplicación</translation>
    </message>
</context>
<context>
    <name>PluginWidgetTip</name>
    <message>
        <source>请启动 %1</source>
        <translation>Inicie %1</translation>
    </message>
</context>
<context>
    <name>ProductCardWidget</name>
    <message>
        <source>立即查看</source>
        <translation>Ver ahora</translation>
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
        <translation>Nombre del archivo</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Cambiar nombre</translation>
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
        <translation>Cambiar icono</translation>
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
        <translation>-copia</translation>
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
        <translation>Cambiar nombre</translation>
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
        <translation>¿Eliminar %1?</translation>
    </message>
    <message>
        <source>删除选中的%1个预设文件？</source>
        <translation>¿Eliminar los %1 perfiles seleccionados?</translation>
    </message>
    <message>
        <source>无</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>其它...</source>
        <translation>Otra...</translation>
    </message>
    <message>
        <source>选择应用</source>
        <translation>Seleccionar aplicación</translation>
    </message>
    <message>
        <source>Application (*.desktop)</source>
        <translation>Aplicación (*.desktop)</translation>
    </message>
    <message>
        <source>已存在跟该应用关联的预设文件,请重新选择</source>
        <translation>Ya existe un perfil asociado a esta aplicación. Seleccione otra</translation>
    </message>
    <message>
        <source>默认预设文件</source>
        <translation>Perfil predeterminado</translation>
    </message>
    <message>
        <source>您已将预设文件</source>
        <translation>Ha establecido el perfil</translation>
    </message>
    <message>
        <source>设为默认预设文件</source>
        <translation>como perfil predeterminado</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>应用程序</source>
        <translation>Aplicación</translation>
    </message>
    <message>
        <source>将此文件设置为默认预设文件</source>
        <translation>Establecer este perfil como predeterminado</translation>
    </message>
    <message>
        <source>如果您尚未设置特定应用程序的预设文件，则将会显示此预设文件。</source>
        <translation>Si no ha configurado un perfil para una aplicación concreta, se mostrará este perfil.</translation>
    </message>
    <message>
        <source>请从左侧列表选择一个预设文件</source>
        <translation>Seleccione un perfil en la lista de la izquierda</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;配置教程&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;Tutorial de configuración&lt;/a&gt;</translation>
    </message>
    <message>
        <source>多语言翻译导出</source>
        <translation>Exportar traducciones multilingües</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Seleccionar</translation>
    </message>
    <message>
        <source>当前预设的语言:</source>
        <translation>Idioma del perfil actual:</translation>
    </message>
    <message>
        <source>从服务器读取翻译表失败:%1</source>
        <translation>Error al leer la tabla de traducciones del servidor: %1</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chino (simplificado)</translation>
    </message>
    <message>
        <source>繁体中文</source>
        <translation>Chino (tradicional)</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>日文</source>
        <translation>Japonés</translation>
    </message>
    <message>
        <source>德文</source>
        <translation>Alemán</translation>
    </message>
    <message>
        <source>葡萄牙语</source>
        <translation>Portugués</translation>
    </message>
    <message>
        <source>西班牙语</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>韩语</source>
        <translation>Coreano</translation>
    </message>
    <message>
        <source>找不到预设的文件夹</source>
        <translation>no se encontró la carpeta del perfil</translation>
    </message>
    <message>
        <source>无法保存翻译表 %1。请检查预设的文件夹是否可以写入、磁盘是否已满，然后再导出一次。</source>
        <translation>No se pudo guardar la tabla de traducción %1. Compruebe que se puede escribir en la carpeta del perfil y que el disco no está lleno, y vuelva a exportar.</translation>
    </message>
    <message>
        <source>请先选择要删除的配置文件。</source>
        <translation>Seleccione primero los perfiles que desea eliminar.</translation>
    </message>
    <message>
        <source>设备至少要保留一个配置文件，因此不能删除它的最后一个配置文件。</source>
        <translation>Un dispositivo conserva al menos un perfil, por lo que su último perfil no se puede eliminar.</translation>
    </message>
</context>
<context>
    <name>ProgressDialogImpl</name>
    <message>
        <source>下载</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Tavelo Studio软件更新中</source>
        <translation>Actualizando Tavelo Studio</translation>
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
        <translation>Pegar</translation>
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
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Reproducir/pausa</translation>
    </message>
    <message>
        <source>下一曲</source>
        <translation>Pista siguiente</translation>
    </message>
    <message>
        <source>上一曲</source>
        <translation>Pista anterior</translation>
    </message>
    <message>
        <source>音量+</source>
        <translation>Volumen+</translation>
    </message>
    <message>
        <source>音量-</source>
        <translation>Volumen-</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>未知功能</source>
        <translation>Función desconocida</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>正在上传...</source>
        <translation>Subiendo...</translation>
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
        <translation>Distinguir modificadores izquierdo/derecho</translation>
    </message>
    <message>
        <source>修饰键-仅热键</source>
        <translation>Teclas modificadoras (solo atajos)</translation>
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
        <translation>Otras</translation>
    </message>
    <message>
        <source>正在观察键入的按键</source>
        <translation>Detectando las teclas pulsadas</translation>
    </message>
    <message>
        <source>请输入热键进行匹配</source>
        <translation>Introduzca el atajo que desea asignar</translation>
    </message>
    <message>
        <source>屏幕亮度+</source>
        <translation>Brillo de pantalla+</translation>
    </message>
    <message>
        <source>屏幕亮度-</source>
        <translation>Brillo de pantalla-</translation>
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
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>退格</source>
        <translation>Retroceso</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Retroceso</translation>
    </message>
    <message>
        <source>Home1</source>
        <translation>Inicio</translation>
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
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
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
        <translation>Impresora</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Seleccionar</translation>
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
        <translation>Intro</translation>
    </message>
    <message>
        <source>NumPad Enter</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>NumPad 清除</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>NumPad Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>鼠标左键</source>
        <translation>Botón izquierdo del ratón</translation>
    </message>
    <message>
        <source>鼠标中键</source>
        <translation>Botón central del ratón</translation>
    </message>
    <message>
        <source>鼠标右键</source>
        <translation>Botón derecho del ratón</translation>
    </message>
    <message>
        <source>鼠标滚轮上</source>
        <translation>Rueda del ratón arriba</translation>
    </message>
    <message>
        <source>鼠标滚轮下</source>
        <translation>Rueda del ratón abajo</translation>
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
        <translation>¿Desea reemplazar esta acción?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>不再询问.</source>
        <translation>No volver a preguntar</translation>
    </message>
    <message>
        <source>视窗</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>Ajuste de fondo</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>Apodo</translation>
    </message>
    <message>
        <source> 该插件已存在,不用安装</source>
        <translation> Este plugin ya está instalado.</translation>
    </message>
    <message>
        <source> 下载失败,请重试</source>
        <translation> La descarga falló, inténtelo de nuevo.</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页功能操作区查看</source>
        <translation> Instalado. Búsquelo en las acciones de la ventana principal.</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页查看配置文件</source>
        <translation> Instalado. Busque el perfil en la ventana principal.</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页修改自定义按键图标</source>
        <translation> Instalado. Elija los iconos de las teclas en la ventana principal.</translation>
    </message>
    <message>
        <source> 需要更高版本的软件支持，请更新至最新版本后再试。</source>
        <translation> Se necesita una versión más reciente del software. Actualice e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source> 安装失败,请重新安装</source>
        <translation> La instalación falló, instálelo de nuevo.</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>长按：</source>
        <translation>Pulsación larga:</translation>
    </message>
</context>
<context>
    <name>RecordPause</name>
    <message>
        <source>未开始录制，无法暂停录制</source>
        <translation>La grabación no ha comenzado, no se puede pausar</translation>
    </message>
</context>
<context>
    <name>ReplayBufferSave</name>
    <message>
        <source>未开始缓存回放，不能保存回放</source>
        <translation>El búfer de repetición no se ha iniciado, no se puede guardar la repetición</translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>场景：</source>
        <translation>Escena:</translation>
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
        <translation>Colección de escenas:</translation>
    </message>
</context>
<context>
    <name>SceneTransition</name>
    <message>
        <source>转场特效：</source>
        <translation>Transición:</translation>
    </message>
    <message>
        <source>时长(ms)：</source>
        <translation>Duración (ms):</translation>
    </message>
    <message>
        <source>保持一致</source>
        <translation>Mantener igual</translation>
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
        <translation>Ajustar al ancho</translation>
    </message>
    <message>
        <source>高度对齐</source>
        <translation>Ajustar al alto</translation>
    </message>
    <message>
        <source>重置图像</source>
        <translation>Restablecer imagen</translation>
    </message>
    <message>
        <source>本地图像</source>
        <translation>Imagen local</translation>
    </message>
    <message>
        <source>设置图像</source>
        <translation>Establecer imagen</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>图像 (*.png *.jpg *.jpeg)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>无法读取该图像文件。</source>
        <translation>No se puede leer este archivo de imagen.</translation>
    </message>
    <message>
        <source>屏保图像保存失败。</source>
        <translation>Error al guardar la imagen del salvapantallas.</translation>
    </message>
    <message>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>El salvapantallas se ha configurado y se mostrará automáticamente al bloquear el ordenador.</translation>
    </message>
</context>
<context>
    <name>SearchCompenent</name>
    <message>
        <source>搜索应用程序</source>
        <translation>Buscar aplicaciones</translation>
    </message>
</context>
<context>
    <name>SettingDialog</name>
    <message>
        <source>偏好设置</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>开启中，请稍等…</source>
        <translation>Activando, espere…</translation>
    </message>
    <message>
        <source>关闭中，请稍等…</source>
        <translation>Desactivando, espere…</translation>
    </message>
    <message>
        <source>请求超时</source>
        <translation>La solicitud ha superado el tiempo de espera</translation>
    </message>
    <message>
        <source>已开启 Agent 状态同步</source>
        <translation>Sincronización del estado de Agent activada</translation>
    </message>
    <message>
        <source>Agent 状态同步开启失败</source>
        <translation>Error al activar la sincronización del estado de Agent</translation>
    </message>
    <message>
        <source>Agent 状态同步关闭失败</source>
        <translation>Error al desactivar la sincronización del estado de Agent</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>Actualizar firmware</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>Descargando</translation>
    </message>
    <message>
        <source>请先断开再删除</source>
        <translation>Desconecte el dispositivo antes de eliminarlo</translation>
    </message>
    <message>
        <source>是否要删除此设备？</source>
        <translation>¿Desea eliminar este dispositivo?</translation>
    </message>
    <message>
        <source>与设备关联的配置文件将被删除。</source>
        <translation>Se eliminarán los perfiles asociados al dispositivo.</translation>
    </message>
</context>
<context>
    <name>SettingDialogClass</name>
    <message>
        <source>上传日志文件</source>
        <translation>Subir archivo de registro</translation>
    </message>
    <message>
        <source>偏好设置</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>General</translation>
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
        <translation>Plugins</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Versión del software:</translation>
    </message>
    <message>
        <source>检测更新</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>语言设置：</source>
        <translation>Idioma:</translation>
    </message>
    <message>
        <source>开机设置：</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Iniciar con el sistema</translation>
    </message>
    <message>
        <source>日志文件：</source>
        <translation>Archivo de registro:</translation>
    </message>
    <message>
        <source>打开日志文件夹</source>
        <translation>Abrir carpeta de registros</translation>
    </message>
    <message>
        <source>预设设置：</source>
        <translation>Ajustes de perfil:</translation>
    </message>
    <message>
        <source>预设切换提示</source>
        <translation>Aviso de cambio de perfil</translation>
    </message>
    <message>
        <source>Agent 状态同步：</source>
        <translation>Sincronización del estado de Agent:</translation>
    </message>
    <message>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>Permitir que Tavelo Studio obtenga el estado de trabajo actual de Agent</translation>
    </message>
    <message>
        <source>用户协议：</source>
        <translation>Acuerdo de usuario:</translation>
    </message>
    <message>
        <source>隐私政策：</source>
        <translation>Política de privacidad:</translation>
    </message>
    <message>
        <source>点击查看</source>
        <translation>Haga clic para ver</translation>
    </message>
    <message>
        <source>设备命名：</source>
        <translation>Nombre del dispositivo:</translation>
    </message>
    <message>
        <source>亮度：</source>
        <translation>Brillo:</translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation>Modelo del dispositivo:</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>No se ha detectado ningún dispositivo</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Número de serie:</translation>
    </message>
    <message>
        <source>固件版本：</source>
        <translation>Versión del firmware:</translation>
    </message>
    <message>
        <source>更新固件1</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>Actualizar firmware</translation>
    </message>
    <message>
        <source>硬件版本：</source>
        <translation>Versión del hardware:</translation>
    </message>
    <message>
        <source>触感反馈：</source>
        <translation>Respuesta háptica:</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>休眠时间：</source>
        <translation>Tiempo de reposo:</translation>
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
        <translation>Modo de iluminación:</translation>
    </message>
    <message>
        <source>全亮模式</source>
        <translation>Modo siempre encendido</translation>
    </message>
    <message>
        <source>全灭模式</source>
        <translation>Modo siempre apagado</translation>
    </message>
    <message>
        <source>工作模式</source>
        <translation>Modo de trabajo</translation>
    </message>
    <message>
        <source>距离休眠还剩：</source>
        <translation>Tiempo hasta el reposo:</translation>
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
        <translation>En «Modo de trabajo», la iluminación del dispositivo cambia según el estado de Agent.
Debe activar la sincronización del estado de Agent en la página «General».</translation>
    </message>
    <message>
        <source>灯效亮度：</source>
        <translation>Brillo de la iluminación:</translation>
    </message>
    <message>
        <source>降噪模式：</source>
        <translation>Modo de reducción de ruido:</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>设置屏保</source>
        <translation>Configurar salvapantallas</translation>
    </message>
    <message>
        <source>（分辨率：1220*708）</source>
        <translation>(Resolución: 1220*708)</translation>
    </message>
    <message>
        <source>唤醒预设弹窗（Beta）：</source>
        <translation>Ventana emergente de perfiles (Beta):</translation>
    </message>
    <message>
        <source>开启：按视窗按钮，唤醒预设弹窗，选择切换不同预设文件。 
关闭：按视窗按钮，直接切换视窗预览样式。</source>
        <translation>Activado: al pulsar el botón Vista se abre la ventana emergente de perfiles para elegir otro perfil.
Desactivado: al pulsar el botón Vista se cambia directamente el estilo de vista previa.</translation>
    </message>
    <message>
        <source>旋钮聚焦：</source>
        <translation>Enfoque del mando:</translation>
    </message>
    <message>
        <source>开启：触发旋钮时，切换到旋钮，停止后3秒恢复到之前的视窗模式。
关闭：触发旋钮时，不改变视窗模式。</source>
        <translation>Activado: al usar el mando, la vista cambia al mando y vuelve al modo anterior 3 segundos después de detenerse.
Desactivado: usar el mando no cambia el modo de la vista.</translation>
    </message>
    <message>
        <source>全局字体设置：</source>
        <translation>Ajustes globales de fuente:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;键：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Tecla:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Restablecer</translation>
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
        <translation>Activando, espera…</translation>
    </message>
    <message>
        <source>关闭中，请稍等…</source>
        <translation>Desactivando, espera…</translation>
    </message>
</context>
<context>
    <name>SettingsScreenSaverDialog</name>
    <message>
        <source>无法读取该图片</source>
        <translation>No se puede leer esta imagen</translation>
    </message>
    <message>
        <source>图片保存失败，请重试</source>
        <translation>Error al guardar la imagen. Inténtelo de nuevo</translation>
    </message>
</context>
<context>
    <name>SettingsUI</name>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <source>预设</source>
        <translation>Perfiles</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>Plugins</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Versión del software</translation>
    </message>
    <message>
        <source>检测更新</source>
        <translation>Buscar actualizaciones</translation>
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
        <translation>Iniciar con el sistema</translation>
    </message>
    <message>
        <source>日志文件</source>
        <translation>Archivo de registro</translation>
    </message>
    <message>
        <source>查看日志</source>
        <translation>Ver registro</translation>
    </message>
    <message>
        <source>上传日志</source>
        <translation>Subir registro</translation>
    </message>
    <message>
        <source>正在上传...</source>
        <translation>Subiendo...</translation>
    </message>
    <message>
        <source>正在检测...</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>预设切换提示</source>
        <translation>Aviso de cambio de perfil</translation>
    </message>
    <message>
        <source>隐藏菜单栏图标</source>
        <translation>Ocultar icono de la barra de menús</translation>
    </message>
    <message>
        <source>Agent 状态同步</source>
        <translation>Sincronización del estado de Agent</translation>
    </message>
    <message>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>Permitir que Tavelo Studio obtenga el estado de trabajo actual de Agent</translation>
    </message>
    <message>
        <source>麦克风输入</source>
        <translation>Entrada de micrófono</translation>
    </message>
    <message>
        <source>点击选择</source>
        <translation>Haga clic para seleccionar</translation>
    </message>
    <message>
        <source>效果预览</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restablecer valores predeterminados</translation>
    </message>
    <message>
        <source>按键标题</source>
        <translation>Título de la tecla</translation>
    </message>
    <message>
        <source>字号大小</source>
        <translation>Tamaño de fuente</translation>
    </message>
    <message>
        <source>字体颜色</source>
        <translation>Color de fuente</translation>
    </message>
    <message>
        <source>标题位置</source>
        <translation>Posición del título</translation>
    </message>
    <message>
        <source>用户协议</source>
        <translation>Acuerdo de usuario</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>点击查看</source>
        <translation>Haga clic para ver</translation>
    </message>
    <message>
        <source>设备命名</source>
        <translation>Nombre del dispositivo</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Modelo del dispositivo</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>TX 序列号</source>
        <translation>Número de serie TX</translation>
    </message>
    <message>
        <source>TX1 序列号</source>
        <translation>Número de serie TX1</translation>
    </message>
    <message>
        <source>TX2 序列号</source>
        <translation>Número de serie TX2</translation>
    </message>
    <message>
        <source>RX 序列号</source>
        <translation>Número de serie RX</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>TX 固件版本</source>
        <translation>Versión del firmware TX</translation>
    </message>
    <message>
        <source>RX 固件版本</source>
        <translation>Versión del firmware RX</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Actualización de firmware</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>Versión del firmware</translation>
    </message>
    <message>
        <source>硬件版本</source>
        <translation>Versión del hardware</translation>
    </message>
    <message>
        <source>更新可用</source>
        <translation>Actualización disponible</translation>
    </message>
    <message>
        <source>设备管理</source>
        <translation>Gestión de dispositivos</translation>
    </message>
    <message>
        <source>删除设备</source>
        <translation>Eliminar dispositivo</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>No se ha detectado ningún dispositivo</translation>
    </message>
    <message>
        <source>亮度</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>屏保</source>
        <translation>Salvapantallas</translation>
    </message>
    <message>
        <source>设置屏保</source>
        <translation>Configurar salvapantallas</translation>
    </message>
    <message>
        <source>显示按键 / 隐藏按键</source>
        <translation>Mostrar teclas / Ocultar teclas</translation>
    </message>
    <message>
        <source>高度对齐</source>
        <translation>Ajustar al alto</translation>
    </message>
    <message>
        <source>宽度对齐</source>
        <translation>Ajustar al ancho</translation>
    </message>
    <message>
        <source>重置图像</source>
        <translation>Restablecer imagen</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Seleccionar imagen</translation>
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
        <translation>Imágenes (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>El salvapantallas se ha configurado y se mostrará automáticamente al bloquear el ordenador.</translation>
    </message>
    <message>
        <source>分辨率：1220*708</source>
        <translation>Resolución: 1220*708</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>视窗 POP 功能 (Beta)</source>
        <translation>Función POP de la vista (Beta)</translation>
    </message>
    <message>
        <source>开启：按下视窗唤醒预设弹窗。
关闭：按下视窗切换视窗样式。</source>
        <translation>Activado: al pulsar el botón Vista se abre la ventana emergente de perfiles.
Desactivado: al pulsar el botón Vista se cambia el estilo de la vista.</translation>
    </message>
    <message>
        <source>旋钮操作预览</source>
        <translation>Vista previa de la acción del mando</translation>
    </message>
    <message>
        <source>触发旋钮时，视窗会显示旋钮功能，持续3秒。</source>
        <translation>Al usar el mando, la vista muestra su función durante 3 segundos.</translation>
    </message>
    <message>
        <source>自动待机</source>
        <translation>Reposo automático</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Desactivado</translation>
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
        <translation>Apagado automático</translation>
    </message>
    <message>
        <source>设备闲置 1 小时后自动关机</source>
        <translation>El dispositivo se apaga automáticamente tras 1 hora de inactividad</translation>
    </message>
    <message>
        <source>降噪模式</source>
        <translation>Modo de reducción de ruido</translation>
    </message>
    <message>
        <source>原声</source>
        <translation>Sonido original</translation>
    </message>
    <message>
        <source>普通降噪</source>
        <translation>Reducción de ruido normal</translation>
    </message>
    <message>
        <source>AI降噪</source>
        <translation>Reducción de ruido con IA</translation>
    </message>
    <message>
        <source>触感反馈</source>
        <translation>Respuesta háptica</translation>
    </message>
    <message>
        <source>灯效模式</source>
        <translation>Modo de iluminación</translation>
    </message>
    <message>
        <source>设为「工作模式」后，设备灯效将随 Agent 状态变化。 需在「通用」页开启 Agent 状态同步。</source>
        <translation>En «Modo de trabajo», la iluminación del dispositivo cambia según el estado de Agent. Debe activar la sincronización del estado de Agent en la página «General».</translation>
    </message>
    <message>
        <source>全亮模式</source>
        <translation>Modo siempre encendido</translation>
    </message>
    <message>
        <source>全灭模式</source>
        <translation>Modo siempre apagado</translation>
    </message>
    <message>
        <source>工作模式</source>
        <translation>Modo de trabajo</translation>
    </message>
    <message>
        <source>灯效亮度</source>
        <translation>Brillo de la iluminación</translation>
    </message>
    <message>
        <source>未安装 Agent</source>
        <translation>Agent no instalado</translation>
    </message>
    <message>
        <source>未检测到 Agent，请先安装 Agent 后再开启功能。</source>
        <translation>No se ha detectado Agent. Instale Agent antes de activar esta función.</translation>
    </message>
    <message>
        <source>请求超时</source>
        <translation>La solicitud ha superado el tiempo de espera</translation>
    </message>
    <message>
        <source>Agent 状态同步开启失败</source>
        <translation>Error al activar la sincronización del estado de Agent</translation>
    </message>
    <message>
        <source>Agent 状态同步关闭失败</source>
        <translation>Error al desactivar la sincronización del estado de Agent</translation>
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
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>切换监听线路</source>
        <translation>Cambiar monitor</translation>
    </message>
    <message>
        <source>输入：</source>
        <translation>Entrada:</translation>
    </message>
    <message>
        <source>输出：</source>
        <translation>Salida:</translation>
    </message>
    <message>
        <source>本地混音</source>
        <translation>Mezcla local</translation>
    </message>
    <message>
        <source>直播混音</source>
        <translation>Mezcla de transmisión</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>淡入淡出：</source>
        <translation>Fundido:</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Desactivado</translation>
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
        <translation>Volumen:</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation>Unidad de ajuste:</translation>
    </message>
</context>
<context>
    <name>SoundPlayEditor</name>
    <message>
        <source>文件：</source>
        <translation>Archivo:</translation>
    </message>
    <message>
        <source>选择文件...</source>
        <translation>Seleccionar archivo...</translation>
    </message>
    <message>
        <source>操作：</source>
        <translation>Acción:</translation>
    </message>
    <message>
        <source>播放/停止</source>
        <translation>Reproducir/detener</translation>
    </message>
    <message>
        <source>播放/重启</source>
        <translation>Reproducir/reiniciar</translation>
    </message>
    <message>
        <source>无淡入淡出</source>
        <translation>Sin fundido</translation>
    </message>
    <message>
        <source>淡入</source>
        <translation>Fundido de entrada</translation>
    </message>
    <message>
        <source>淡出</source>
        <translation>Fundido de salida</translation>
    </message>
    <message>
        <source>淡入淡出</source>
        <translation>Fundido de entrada y salida</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>Volumen:</translation>
    </message>
    <message>
        <source>输出设备：</source>
        <translation>Dispositivo de salida:</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Predeterminado</translation>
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
        <translation>Colección de escenas:</translation>
    </message>
    <message>
        <source>场景：</source>
        <translation>Escena:</translation>
    </message>
    <message>
        <source>来源：</source>
        <translation>Fuente:</translation>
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
        <translation>Forzar salida</translation>
    </message>
</context>
<context>
    <name>SystemDialComboEditorClass</name>
    <message>
        <source>旋转CW：</source>
        <translation>Girar CW:</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>Girar CCW:</translation>
    </message>
    <message>
        <source>查看引导</source>
        <translation>Ver guía</translation>
    </message>
</context>
<context>
    <name>SystemHotkeyEditorClass</name>
    <message>
        <source>Tavelo Studio需要访问辅助功能才能正常启用热键功能。</source>
        <translation>Tavelo Studio necesita acceso a las funciones de accesibilidad para activar los atajos de teclado.</translation>
    </message>
    <message>
        <source>打开系统偏好设置</source>
        <translation>Abrir Preferencias del Sistema</translation>
    </message>
    <message>
        <source>热键：</source>
        <translation>Atajo:</translation>
    </message>
</context>
<context>
    <name>SystemHotkeySwitchEditorClass</name>
    <message>
        <source>热键1：</source>
        <translation>Atajo 1:</translation>
    </message>
    <message>
        <source>热键2：</source>
        <translation>Atajo 2:</translation>
    </message>
</context>
<context>
    <name>SystemKnobHotkeyEditorClass</name>
    <message>
        <source>按/轻按：</source>
        <translation>Pulsar/tocar:</translation>
    </message>
    <message>
        <source>旋转CW：</source>
        <translation>Girar CW:</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>Girar CCW:</translation>
    </message>
    <message>
        <source>按压旋转CW：</source>
        <translation>Pulsar y girar CW:</translation>
    </message>
    <message>
        <source>按压旋转CCW：</source>
        <translation>Pulsar y girar CCW:</translation>
    </message>
</context>
<context>
    <name>SystemKnobMediaEditorClass</name>
    <message>
        <source>按/轻按：</source>
        <translation>Pulsar/tocar:</translation>
    </message>
    <message>
        <source>旋转：</source>
        <translation>Girar:</translation>
    </message>
    <message>
        <source>上一曲/下一曲</source>
        <translation>Pista anterior/siguiente</translation>
    </message>
    <message>
        <source>音量-/音量+</source>
        <translation>Volumen-/Volumen+</translation>
    </message>
</context>
<context>
    <name>SystemMultiMediaEditorClass</name>
    <message>
        <source>上一曲</source>
        <translation>Pista anterior</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Reproducir/pausa</translation>
    </message>
    <message>
        <source>下一曲</source>
        <translation>Pista siguiente</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>音量加</source>
        <translation>Subir volumen</translation>
    </message>
    <message>
        <source>音量减</source>
        <translation>Bajar volumen</translation>
    </message>
    <message>
        <source>热键：</source>
        <translation>Atajo:</translation>
    </message>
</context>
<context>
    <name>SystemOpenEditor</name>
    <message>
        <source>所有文件 (*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>Seleccionar archivo…</translation>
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
        <translation>Imágenes (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
</context>
<context>
    <name>SystemSmallWindowsEditorClass</name>
    <message>
        <source>表盘时间</source>
        <translation>Reloj analógico</translation>
    </message>
    <message>
        <source>日期时间星期</source>
        <translation>Fecha, hora y día de la semana</translation>
    </message>
    <message>
        <source>时间星期</source>
        <translation>Hora y día de la semana</translation>
    </message>
    <message>
        <source>时间日期</source>
        <translation>Hora y fecha</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>纯背景</source>
        <translation>Solo fondo</translation>
    </message>
    <message>
        <source>旋钮</source>
        <translation>Mando giratorio</translation>
    </message>
    <message>
        <source>选择背景图</source>
        <translation>Seleccionar imagen de fondo</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>Seleccionar archivo…</translation>
    </message>
    <message>
        <source>视窗预览</source>
        <translation>Previsualización de la vista</translation>
    </message>
    <message>
        <source>请先完成旋钮配置</source>
        <translation>Configure primero el mando</translation>
    </message>
</context>
<context>
    <name>SystemTextEditor</name>
    <message>
        <source>从剪切板粘贴</source>
        <translation>Pegar desde el portapapeles</translation>
    </message>
    <message>
        <source>将文本粘贴到当前应用程序</source>
        <translation>Pega el texto en la aplicación actual</translation>
    </message>
    <message>
        <source>模拟输入</source>
        <translation>Simular escritura</translation>
    </message>
    <message>
        <source>让文本像手动输入一样出现</source>
        <translation>El texto aparece como si se escribiera a mano</translation>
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
        <translation>Pulsar «Intro» después de enviar el texto</translation>
    </message>
    <message>
        <source>文本模式</source>
        <translation>Modo de texto</translation>
    </message>
    <message>
        <source>将文本粘贴到当前应用程序</source>
        <translation>Pega el texto en la aplicación actual</translation>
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
        <translation>Navegador predeterminado del sistema</translation>
    </message>
</context>
<context>
    <name>TaveloDeck</name>
    <message>
        <source>正在为当前设备升级固件，本次升级约30秒左右，过程中：</source>
        <translation>Actualizando el firmware de este dispositivo. Tarda unos 30 segundos. Mientras tanto:</translation>
    </message>
    <message>
        <source>• 严禁拔除USB连接线</source>
        <translation>• No desconecte el cable USB</translation>
    </message>
    <message>
        <source>• 禁止电脑进入睡眠模式</source>
        <translation>• No deje que el equipo entre en suspensión</translation>
    </message>
    <message>
        <source>• 避免使用设备按钮</source>
        <translation>• No use las teclas del dispositivo</translation>
    </message>
    <message>
        <source>Tavelo Studio</source>
        <translation>Tavelo Studio</translation>
    </message>
    <message>
        <source>文件夹：%1</source>
        <translation>Carpeta: %1</translation>
    </message>
    <message>
        <source>无法打开：%1</source>
        <translation>No se pudo abrir: %1</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>Actualizar firmware</translation>
    </message>
    <message>
        <source>正在为您的设备升级蓝牙固件，请勿关闭蓝牙功能。
升级期间请保持：
• 电脑不进入睡眠或锁屏
• 不操作设备按键
提示：请确保电量充足，且设备与电脑连接稳定。</source>
        <translation>Actualizando el firmware Bluetooth del dispositivo. No desactive el Bluetooth.
Durante la actualización:
• No deje que el ordenador entre en reposo ni se bloquee
• No pulse las teclas del dispositivo
Consejo: asegúrese de que la batería tiene carga suficiente y de que la conexión entre el dispositivo y el ordenador es estable.</translation>
    </message>
    <message>
        <source>固件升级成功！</source>
        <translation>¡Firmware actualizado correctamente!</translation>
    </message>
    <message>
        <source>重启中，请等待</source>
        <translation>Reiniciando, espere</translation>
    </message>
    <message>
        <source>升级失败 error: %1</source>
        <translation>La actualización ha fallado. Error: %1</translation>
    </message>
    <message>
        <source>设备已断开连接，升级已取消。</source>
        <translation>El dispositivo se ha desconectado; la actualización se ha cancelado.</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>No se ha detectado ningún dispositivo</translation>
    </message>
    <message>
        <source>添加蓝牙设备</source>
        <translation>Añadir dispositivo Bluetooth</translation>
    </message>
    <message>
        <source>搜索WiFi设备需要定位权限，请在系统设置中开启</source>
        <translation>Para buscar dispositivos Wi-Fi se necesita el permiso de ubicación. Actívelo en los ajustes del sistema</translation>
    </message>
    <message>
        <source>前往设置</source>
        <translation>Ir a los ajustes</translation>
    </message>
    <message>
        <source>Random Action</source>
        <translation>Acción aleatoria</translation>
    </message>
    <message>
        <source>Multi Action</source>
        <translation>Multiacción</translation>
    </message>
    <message>
        <source>请重新启动软件以完成语言切换功能！</source>
        <translation>¡Reinicie la aplicación para completar el cambio de idioma!</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>注册</source>
        <translation>Registrarse</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>已是最新版本，不需要更新</source>
        <translation>Ya tiene la versión más reciente; no es necesario actualizar</translation>
    </message>
    <message>
        <source>发现新固件:
• MCU 版本: %1
• APP 版本: %2

</source>
        <translation>Nuevo firmware disponible:
• Versión MCU: %1
• Versión APP: %2

</translation>
    </message>
    <message>
        <source>发现新 MCU 固件版本: %1

</source>
        <translation>Nueva versión de firmware MCU disponible: %1

</translation>
    </message>
    <message>
        <source>发现新 APP 固件版本: %1

</source>
        <translation>Nueva versión de firmware APP disponible: %1

</translation>
    </message>
    <message>
        <source>暂无可用升级包，当前已是最新版本</source>
        <translation>No hay actualizaciones disponibles; ya tiene la versión más reciente</translation>
    </message>
    <message>
        <source>Tikora 固件升级</source>
        <translation>Actualización de firmware de Tikora</translation>
    </message>
    <message>
        <source>正在通过Wi‑Fi为WM415设备升级固件，请勿断开Wi‑Fi及电脑网络。
升级期间请保持：
• 设备持续通电，勿断电、勿操作按键
• 电脑正常运行，不进入睡眠、锁屏或休眠
提示：请确保设备供电稳定、网络连接正常，避免升级中断。</source>
        <translation>Actualizando el firmware del dispositivo WM415 por Wi‑Fi. No desconecte el Wi‑Fi ni la red del ordenador.
Durante la actualización:
• Mantenga el dispositivo encendido y no pulse sus teclas
• Mantenga el ordenador en funcionamiento, sin reposo, bloqueo ni hibernación
Consejo: asegúrese de que la alimentación del dispositivo es estable y la conexión de red funciona para evitar que se interrumpa la actualización.</translation>
    </message>
    <message>
        <source>获取设备信息失败，本次升级终止</source>
        <translation>Error al obtener la información del dispositivo; se ha detenido la actualización</translation>
    </message>
    <message>
        <source>升级已开始，设备将自动更新并重启，请耐心等待</source>
        <translation>La actualización ha comenzado. El dispositivo se actualizará y se reiniciará automáticamente; espere, por favor</translation>
    </message>
    <message>
        <source>升级启动失败: %1</source>
        <translation>No se pudo iniciar la actualización: %1</translation>
    </message>
    <message>
        <source>网络错误，升级失败: %1</source>
        <translation>Error de red; la actualización ha fallado: %1</translation>
    </message>
    <message>
        <source>在线设备</source>
        <translation>Dispositivos en línea</translation>
    </message>
    <message>
        <source>离线设备</source>
        <translation>Dispositivos sin conexión</translation>
    </message>
    <message>
        <source>当前预设为：</source>
        <translation>Perfil actual:</translation>
    </message>
    <message>
        <source>从右侧拖入一个操作，
将其放在上方的空按键上。</source>
        <translation>Arrastre una acción desde la derecha
y suéltela en una tecla vacía de arriba.</translation>
    </message>
    <message>
        <source>选择要配置操作的按键。</source>
        <translation>Seleccione la tecla a la que desea asignar una acción.</translation>
    </message>
    <message>
        <source>视窗</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>Ajuste de fondo</translation>
    </message>
    <message>
        <source>设备离线</source>
        <translation>Dispositivo sin conexión</translation>
    </message>
    <message>
        <source>准备迁移</source>
        <translation>Preparar migración</translation>
    </message>
    <message>
        <source>检测到设备未连接，无法同步设备数据，请连接设备。</source>
        <translation>El dispositivo no está conectado y no se pueden sincronizar sus datos. Conecte el dispositivo.</translation>
    </message>
    <message>
        <source>添加WiFi设备</source>
        <translation>Añadir dispositivo Wi-Fi</translation>
    </message>
    <message>
        <source>或使用USB连接有线设备</source>
        <translation>o conecte un dispositivo por cable USB</translation>
    </message>
    <message>
        <source>查看可支持的设备</source>
        <translation>Ver dispositivos compatibles</translation>
    </message>
    <message>
        <source>配置文件</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>新建配置文件</source>
        <translation>Nuevo perfil</translation>
    </message>
    <message>
        <source>编辑配置文件</source>
        <translation>Editar perfil</translation>
    </message>
    <message>
        <source>,请检查返回日志</source>
        <translation>; compruebe el registro devuelto</translation>
    </message>
    <message>
        <source>没收到更新数据,请检查返回日志</source>
        <translation>No se recibieron datos de actualización; compruebe el registro devuelto</translation>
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
        <translation>Hay una actualización de firmware en curso. Cambie el idioma cuando termine la actualización.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>探索更多</source>
        <translation>Explorar más</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>偏好设置</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>应用商店</source>
        <translation>Tienda de aplicaciones</translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>Comentarios</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>页码：</source>
        <translation>Página:</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>Preguntas frecuentes</translation>
    </message>
    <message>
        <source>社区论坛</source>
        <translation>Foro de la comunidad</translation>
    </message>
    <message>
        <source>联系创始人</source>
        <translation>Contactar con el fundador</translation>
    </message>
    <message>
        <source>产品生态</source>
        <translation>Ecosistema de productos</translation>
    </message>
    <message>
        <source>Tavelo Connect</source>
        <translation>Tavelo Connect</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>切换你的设备</source>
        <translation>Cambiar de dispositivo</translation>
    </message>
    <message>
        <source>在这里快速切换并管理不同设备</source>
        <translation>Cambia y gestiona tus dispositivos rápidamente aquí</translation>
    </message>
    <message>
        <source>预设文件切换</source>
        <translation>Cambio de perfil</translation>
    </message>
    <message>
        <source>点击体验!「左右排版预设文件」，创作/办公模式一键切换，效率拉满。</source>
        <translation>¡Haz clic para probarlo! Los &quot;perfiles con diseño en paralelo&quot; cambian entre los modos de creación y oficina con un clic.</translation>
    </message>
    <message>
        <source>插件调整</source>
        <translation>Ajustar plugins</translation>
    </message>
    <message>
        <source>右侧插件功能区分类就绪，模块清晰呈现，点击对应功能，即刻解锁高效创作姿势</source>
        <translation>El área de plugins de la derecha está ordenada por categorías. Haz clic en una función para empezar a crear de forma eficiente</translation>
    </message>
    <message>
        <source>创建预设文件</source>
        <translation>Crear perfil</translation>
    </message>
    <message>
        <source>点击「+」号，创建你的Deck智能生态</source>
        <translation>Haz clic en &quot;+&quot; para crear tu configuración Deck inteligente</translation>
    </message>
    <message>
        <source>· 使用教程</source>
        <translation>· Tutorial</translation>
    </message>
    <message>
        <source>· 麦克风输入</source>
        <translation>· Entrada de micrófono</translation>
    </message>
    <message>
        <source>· 固件升级</source>
        <translation>· Actualización de firmware</translation>
    </message>
    <message>
        <source>· 休眠时间</source>
        <translation>· Tiempo de suspensión</translation>
    </message>
    <message>
        <source>· 降噪模式</source>
        <translation>· Reducción de ruido</translation>
    </message>
    <message>
        <source>· 灯效模式</source>
        <translation>· Modo de iluminación</translation>
    </message>
    <message>
        <source>使用教程</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>灯效模式</source>
        <translation>Modo de iluminación</translation>
    </message>
    <message>
        <source>休眠时间</source>
        <translation>Tiempo de suspensión</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Actualización de firmware</translation>
    </message>
    <message>
        <source>自动切换预设</source>
        <translation>Cambiar perfiles automáticamente</translation>
    </message>
    <message>
        <source>无法在局域网中查找桌面时钟（%1）。请检查网络连接和防火墙设置。</source>
        <translation>No se pueden buscar relojes de escritorio en la red local (%1). Compruebe la conexión de red y la configuración del cortafuegos.</translation>
    </message>
    <message>
        <source>日志上传失败，请检查网络连接后重试。</source>
        <translation>No se pudieron subir los registros. Compruebe la conexión de red y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>无法下载更新。请检查网络连接后重试。</source>
        <translation>No se pudo descargar la actualización. Compruebe la conexión a Internet y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>无法连接更新服务。请检查网络连接后重试。</source>
        <translation>No se pudo contactar con el servicio de actualizaciones. Compruebe la conexión a Internet y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>更新服务暂时无法检查更新。请稍后再试。</source>
        <translation>El servicio de actualizaciones no puede buscar actualizaciones ahora. Vuelva a intentarlo más tarde.</translation>
    </message>
    <message>
        <source>更新服务没有返回更新信息。请稍后再试。</source>
        <translation>El servicio de actualizaciones no envió información de actualización. Vuelva a intentarlo más tarde.</translation>
    </message>
    <message>
        <source>请在系统的蓝牙设置中配对设备；配对后的设备会显示在 TaveloDeck 中。</source>
        <translation>Empareje el dispositivo en la configuración de Bluetooth del sistema; después, el dispositivo emparejado aparece en TaveloDeck.</translation>
    </message>
    <message>
        <source>无法检查更新：%1。请稍后再试。</source>
        <translation>No se pudieron buscar actualizaciones: %1. Inténtelo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>预设文件“%1”有 %2 页，而一个预设文件最多 %3 页：只保留了前 %3 页。</source>
        <translation>El perfil «%1» tiene %2 páginas, pero un perfil admite como máximo %3: solo se conservaron las primeras %3.</translation>
    </message>
    <message>
        <source>从右侧拖入一个操作，
将其放在上方的空旋钮上。</source>
        <translation>Arrastre una acción desde la derecha
y suéltela en un mando giratorio vacío de arriba.</translation>
    </message>
    <message>
        <source>预设文件“%1”有 %2 页：窗口显示其前 %3 页，其余页面仍保存在该预设文件中。</source>
        <translation>El perfil «%1» tiene %2 páginas: la ventana muestra las primeras %3; las demás siguen guardadas en el perfil.</translation>
    </message>
    <message>
        <source>预设文件 %1 超过 %2 页：窗口显示每个预设文件的前 %2 页，其余页面仍保存在该预设文件中。</source>
        <translation>Los perfiles %1 tienen más de %2 páginas: la ventana muestra las primeras %2 de cada uno; las demás siguen guardadas en los perfiles.</translation>
    </message>
    <message>
        <source>“%1”（%2 页）</source>
        <translation>«%1» (%2 páginas)</translation>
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
        <translation>Conectando con el dispositivo Bluetooth...</translation>
    </message>
    <message>
        <source>正在扫描Wi-Fi...</source>
        <translation>Buscando redes Wi-Fi...</translation>
    </message>
    <message>
        <source>正在扫描蓝牙设备...</source>
        <translation>Buscando dispositivos Bluetooth...</translation>
    </message>
    <message>
        <source>未知设备</source>
        <translation>Dispositivo desconocido</translation>
    </message>
    <message>
        <source>无 Wi-Fi 硬件</source>
        <translation>Sin hardware Wi-Fi</translation>
    </message>
    <message>
        <source>Wi-Fi 已启用</source>
        <translation>Wi-Fi activado</translation>
    </message>
    <message>
        <source>Wi-Fi 已禁用</source>
        <translation>Wi-Fi desactivado</translation>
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
        <translation>Añadir dispositivo Wi-Fi</translation>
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
        <translation>Descargando el paquete de firmware. Si cierra, se interrumpirá la actualización. ¿Desea cerrar?</translation>
    </message>
    <message>
        <source>正在升级固件，现在退出可能会导致升级失败。</source>
        <translation>Actualizando el firmware. Si cierra ahora, la actualización podría fallar.</translation>
    </message>
    <message>
        <source>确认退出</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>继续升级</source>
        <translation>Continuar actualización</translation>
    </message>
    <message>
        <source>设备已离线</source>
        <translation>El dispositivo está sin conexión</translation>
    </message>
    <message>
        <source>更多建议</source>
        <translation>Más sugerencias</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Actualización de firmware</translation>
    </message>
    <message>
        <source>1. 升级期间请保持软件前台运行，请勿关闭程序或将其切至后台；
2. 全程维持软件与设备处于已连接状态；
3. 升级前请确认设备电量高于30%，保障升级顺利完成；
4. OTA 升级过程中触发返回操作，将会终止本次升级；
5. 升级时TX麦克风与RX接收器距离请勿超过1米，防止信号减弱造成升级失败。</source>
        <translation>1. Mantenga el software en primer plano durante la actualización. No lo cierre ni lo pase a segundo plano;
2. Mantenga el software y el dispositivo conectados durante todo el proceso;
3. Antes de actualizar, asegúrese de que la batería del dispositivo supere el 30%;
4. Volver atrás durante la actualización OTA la cancelará;
5. Durante la actualización, mantenga el micrófono TX a menos de 1 metro del receptor RX para evitar que una señal débil haga fallar la actualización.</translation>
    </message>
    <message>
        <source>未检测到RX接收器连接，请确认RX接收器已正确连接电脑后再试。</source>
        <translation>No se detectó la conexión del receptor RX. Asegúrese de que el receptor RX esté bien conectado al ordenador e inténtelo de nuevo.</translation>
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
        <translation>1. Se optimizaron algunos problemas conocidos para mejorar la experiencia.
2. Se resolvió el problema de vinculación inconsistente.</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>Descargando</translation>
    </message>
    <message>
        <source>为确保升级成功，请不要关闭或切换至后台</source>
        <translation>Para que la actualización se complete, no cierre el software ni lo pase a segundo plano</translation>
    </message>
    <message>
        <source>升级中</source>
        <translation>Actualizando</translation>
    </message>
    <message>
        <source>升级失败</source>
        <translation>Error de actualización</translation>
    </message>
    <message>
        <source>升级失败: %1</source>
        <translation>Error de actualización: %1</translation>
    </message>
    <message>
        <source>网络异常，请检查电脑网络连接后重试。</source>
        <translation>Error de red. Compruebe la conexión de red del ordenador e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>TX and RX</source>
        <translation>TX y RX</translation>
    </message>
    <message>
        <source>TX升级中，请勿断开连接…（共 4 步，第 3 步）</source>
        <translation>Actualizando TX. No desconecte… (Paso 3 de 4)</translation>
    </message>
    <message>
        <source>RX升级中，请勿断开连接…（共 4 步，第 4 步）</source>
        <translation>Actualizando RX. No desconecte… (Paso 4 de 4)</translation>
    </message>
    <message>
        <source>正在下载TX固件</source>
        <translation>Descargando el firmware TX</translation>
    </message>
    <message>
        <source>TX固件下载中…（共 4 步，第 1 步）</source>
        <translation>Descargando el firmware TX… (Paso 1 de 4)</translation>
    </message>
    <message>
        <source>正在下载RX固件</source>
        <translation>Descargando el firmware RX</translation>
    </message>
    <message>
        <source>RX固件下载中…（共 4 步，第 2 步）</source>
        <translation>Descargando el firmware RX… (Paso 2 de 4)</translation>
    </message>
    <message>
        <source>RX固件下载失败</source>
        <translation>No se pudo descargar el firmware RX</translation>
    </message>
    <message>
        <source>TX固件下载失败</source>
        <translation>No se pudo descargar el firmware TX</translation>
    </message>
    <message>
        <source>升级超时,请保持设备连接稳定后重新尝试。</source>
        <translation>La actualización agotó el tiempo de espera. Asegure una conexión estable del dispositivo e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>未检测到设备连接,请确认设备已正确连接电脑后再试。</source>
        <translation>No se detectó la conexión del dispositivo. Asegúrese de que el dispositivo esté bien conectado al ordenador e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>1. 升级期间请保持软件前台运行，请勿关闭程序或将其切至后台；
2. 全程维持软件与设备处于已连接状态；
3. 升级前请确认设备电量高于30%，保障升级顺利完成；
4. 在升级过程中，请不要插拔 USB，否则会升级失败</source>
        <translation>1. Mantenga el software en primer plano durante la actualización. No lo cierre ni lo pase a segundo plano;
2. Mantenga el software y el dispositivo conectados durante todo el proceso;
3. Antes de actualizar, asegúrese de que la batería del dispositivo supere el 30%;
4. Durante la actualización, no conecte ni desconecte el cable USB o la actualización fallará.</translation>
    </message>
    <message>
        <source>固件</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>%1 已是最新版本</source>
        <translation>%1 está actualizado</translation>
    </message>
    <message>
        <source>设备已离线，升级失败</source>
        <translation>Dispositivo sin conexión. La actualización falló.</translation>
    </message>
    <message>
        <source>Restarting, please wait</source>
        <translation>Reiniciando, espere</translation>
    </message>
    <message>
        <source>已是最新版本</source>
        <translation>Actualizado</translation>
    </message>
    <message>
        <source>Updating Bluetooth firmware for your %1 device, please do not turn off Bluetooth.
During the update please keep:
• Computer not entering sleep or lock screen
• Do not operate device buttons
Tip: Please ensure sufficient battery and stable connection.</source>
        <translation>Actualizando el firmware Bluetooth de su dispositivo %1; no desactive el Bluetooth.
Durante la actualización:
• No deje que el ordenador entre en reposo ni bloquee la pantalla
• No use los botones del dispositivo
Consejo: asegure batería suficiente y una conexión estable.</translation>
    </message>
    <message>
        <source>版本描述</source>
        <translation>Descripción de la versión</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>%1 有新版本固件可更新</source>
        <translation>Hay firmware nuevo para %1</translation>
    </message>
    <message>
        <source>升级成功</source>
        <translation>Actualización completada</translation>
    </message>
    <message>
        <source>当前固件无法完成升级,请重新尝试；</source>
        <translation>No se pudo actualizar el firmware actual. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>升级提示</source>
        <translation>Aviso de actualización</translation>
    </message>
    <message>
        <source>设备电量低于30%。请先充电后再尝试升级。</source>
        <translation>La batería del dispositivo está por debajo del 30%. Cárguelo antes de volver a intentarlo.</translation>
    </message>
    <message>
        <source>图片文件</source>
        <translation>Archivos de imagen</translation>
    </message>
    <message>
        <source>MQTT 地址</source>
        <translation>Dirección MQTT</translation>
    </message>
    <message>
        <source>请输入MQTT 地址</source>
        <translation>Introduce la dirección MQTT</translation>
    </message>
    <message>
        <source>MQTT 端口</source>
        <translation>Puerto MQTT</translation>
    </message>
    <message>
        <source>请输入MQTT 端口</source>
        <translation>Introduce el puerto MQTT</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>可选</source>
        <translation>Opcional</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>MQTT 前缀</source>
        <translation>Prefijo MQTT</translation>
    </message>
    <message>
        <source>请输入MQTT 前缀</source>
        <translation>Introduce el prefijo MQTT</translation>
    </message>
    <message>
        <source>HA 自动发现</source>
        <translation>Detección automática de HA</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>如何使用？</source>
        <translation>¿Cómo se usa?</translation>
    </message>
    <message>
        <source>用户ID</source>
        <translation>ID de usuario</translation>
    </message>
    <message>
        <source>请输入用户ID</source>
        <translation>Introduce el ID de usuario</translation>
    </message>
    <message>
        <source>请输入Token</source>
        <translation>Introduce el token</translation>
    </message>
    <message>
        <source>如何获取用户ID？</source>
        <translation>¿Cómo obtener el ID de usuario?</translation>
    </message>
    <message>
        <source>用户ID不能为空</source>
        <translation>El ID de usuario no puede estar vacío</translation>
    </message>
    <message>
        <source>Token不能为空</source>
        <translation>El token no puede estar vacío</translation>
    </message>
    <message>
        <source>请输入用户名</source>
        <translation>Introduce el nombre de usuario</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Introduce la contraseña</translation>
    </message>
    <message>
        <source>服务器地址</source>
        <translation>Dirección del servidor</translation>
    </message>
    <message>
        <source>请输入服务器地址</source>
        <translation>Introduce la dirección del servidor</translation>
    </message>
    <message>
        <source>如何获取账号信息？</source>
        <translation>¿Cómo obtener los datos de la cuenta?</translation>
    </message>
    <message>
        <source>用户名不能为空</source>
        <translation>El nombre de usuario no puede estar vacío</translation>
    </message>
    <message>
        <source>密码不能为空</source>
        <translation>La contraseña no puede estar vacía</translation>
    </message>
    <message>
        <source>服务器地址不能为空</source>
        <translation>La dirección del servidor no puede estar vacía</translation>
    </message>
    <message>
        <source>url</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>请输入Url</source>
        <translation>Introduce la URL</translation>
    </message>
    <message>
        <source>URL不能为空</source>
        <translation>La URL no puede estar vacía</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Seleccionar imagen</translation>
    </message>
    <message>
        <source>时间格式</source>
        <translation>Formato de hora</translation>
    </message>
    <message>
        <source>城市</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>API密钥</source>
        <translation>Clave de API</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>湿度</source>
        <translation>Humedad</translation>
    </message>
    <message>
        <source>气压</source>
        <translation>Presión</translation>
    </message>
    <message>
        <source>空气质量</source>
        <translation>Calidad del aire</translation>
    </message>
    <message>
        <source>专注时长（分钟）</source>
        <translation>Tiempo de concentración (minutos)</translation>
    </message>
    <message>
        <source>休息时长（分钟）</source>
        <translation>Tiempo de descanso (minutos)</translation>
    </message>
    <message>
        <source>闹钟</source>
        <translation>Alarma</translation>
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
        <translation>Todos los días</translation>
    </message>
    <message>
        <source>工作日</source>
        <translation>Días laborables</translation>
    </message>
    <message>
        <source>周末</source>
        <translation>Fines de semana</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>周一</source>
        <translation>Lun</translation>
    </message>
    <message>
        <source>周二</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>Mié</translation>
    </message>
    <message>
        <source>周四</source>
        <translation>Jue</translation>
    </message>
    <message>
        <source>周五</source>
        <translation>Vie</translation>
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
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>添加闹钟</source>
        <translation>Añadir alarma</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Editor de imágenes</translation>
    </message>
    <message>
        <source>修改图片</source>
        <translation>Editar imagen</translation>
    </message>
    <message>
        <source>图片预览</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>重新上传</source>
        <translation>Volver a subir</translation>
    </message>
    <message>
        <source>图片导入</source>
        <translation>Importar imagen</translation>
    </message>
    <message>
        <source>点击或拖拽图片到此处上传，支持拓展名为jpg、png，大小为52*16像素</source>
        <translation>Haga clic o arrastre una imagen aquí. Admite .jpg, .png; tamaño: 52x16 píxeles</translation>
    </message>
    <message>
        <source>链接导入</source>
        <translation>Importar enlace</translation>
    </message>
    <message>
        <source>请输入作品链接</source>
        <translation>Introduzca el enlace de la obra</translation>
    </message>
    <message>
        <source>如何获取DIY图像作品？</source>
        <translation>¿Cómo obtener obras de imagen DIY?</translation>
    </message>
    <message>
        <source>上传记录</source>
        <translation>Historial de subidas</translation>
    </message>
    <message>
        <source>最多添加 %1 个闹钟</source>
        <translation>Se pueden añadir como máximo %1 alarmas</translation>
    </message>
    <message>
        <source>点击搜索</source>
        <translation>Haz clic para buscar</translation>
    </message>
    <message>
        <source>%1 级</source>
        <translation>Nivel %1</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>%1 档</source>
        <translation>Nivel %1</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Bajo</translation>
    </message>
    <message>
        <source>不翻页</source>
        <translation>Sin cambio de página</translation>
    </message>
    <message>
        <source>连接中...</source>
        <translation>Conectando...</translation>
    </message>
    <message>
        <source>没有找到设备</source>
        <translation>No se encontró ningún dispositivo</translation>
    </message>
    <message>
        <source>请确认设备已开机。如仍无法搜索到设备，</source>
        <translation>Asegúrese de que el dispositivo está encendido. Si sigue sin encontrarse,</translation>
    </message>
    <message>
        <source>可前往</source>
        <translation>consulte el </translation>
    </message>
    <message>
        <source>帮助中心</source>
        <translation>centro de ayuda</translation>
    </message>
    <message>
        <source>查看完整排查步骤。</source>
        <translation> para ver todos los pasos de solución de problemas.</translation>
    </message>
    <message>
        <source>重新搜索</source>
        <translation>Buscar de nuevo</translation>
    </message>
    <message>
        <source>设备连接</source>
        <translation>Conexión del dispositivo</translation>
    </message>
    <message>
        <source>设备正在连接Wi-Fi路由器</source>
        <translation>El dispositivo se está conectando al router Wi-Fi</translation>
    </message>
    <message>
        <source>如果进度停留在100%，可以尝试以下步骤：</source>
        <translation>Si el progreso se queda en el 100%, pruebe los siguientes pasos:</translation>
    </message>
    <message>
        <source>1、PWD ERR：Wi-Fi信息有误，请核对名称和密码。</source>
        <translation>1. PWD ERR: la información de Wi-Fi es incorrecta; compruebe el nombre y la contraseña.</translation>
    </message>
    <message>
        <source>2、WEAK：信号弱，请靠近路由器操作。</source>
        <translation>2. WEAK: la señal es débil; acérquese al router.</translation>
    </message>
    <message>
        <source>仍无法解决？</source>
        <translation>¿Sigue sin resolverse? </translation>
    </message>
    <message>
        <source>点击查看完整排查方案</source>
        <translation>Ver la guía completa de solución</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation>Lista de dispositivos</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>设备配网指导</source>
        <translation>Guía de configuración de red</translation>
    </message>
    <message>
        <source>第一步：请使用附送的电源适配器...</source>
        <translation>Paso 1: utilice el adaptador de corriente incluido...</translation>
    </message>
    <message>
        <source>第二步：请确保设备已经进入配网状态...</source>
        <translation>Paso 2: asegúrese de que el dispositivo está en modo de configuración de red...</translation>
    </message>
    <message>
        <source>---确保设备在路由器10米范围内...</source>
        <translation>---Asegúrese de que el dispositivo está a menos de 10 metros del router...</translation>
    </message>
    <message>
        <source>---检查您的路由器是否正常运行...</source>
        <translation>---Compruebe que su router funciona con normalidad...</translation>
    </message>
    <message>
        <source>---检查您的设备是否远离任何会造成干扰的设备...</source>
        <translation>---Compruebe que el dispositivo está lejos de cualquier cosa que pueda causar interferencias...</translation>
    </message>
    <message>
        <source>已进入配对状态，进行配网</source>
        <translation>El dispositivo está en modo de emparejamiento, configurar la red</translation>
    </message>
    <message>
        <source>设备离线</source>
        <translation>Dispositivo sin conexión</translation>
    </message>
    <message>
        <source>请尝试以下操作重新连接设备</source>
        <translation>Pruebe lo siguiente para volver a conectar el dispositivo</translation>
    </message>
    <message>
        <source>请将设备接通电源，或将设备断电后重新通电</source>
        <translation>Conecte el dispositivo a la corriente, o desconéctelo y vuelva a conectarlo</translation>
    </message>
    <message>
        <source>更多离线原因</source>
        <translation>Otras causas de la desconexión</translation>
    </message>
    <message>
        <source>1.请确认路由器/网关已正常接电并连接网络，或尝试重启路由器/网关。</source>
        <translation>1.Asegúrese de que el router o la puerta de enlace tiene corriente y está conectado a la red, o pruebe a reiniciarlo.</translation>
    </message>
    <message>
        <source>2.如果更换过 Wi-Fi 名称或密码，请重新绑定设备。</source>
        <translation>2.Si ha cambiado el nombre o la contraseña del Wi-Fi, vuelva a vincular el dispositivo.</translation>
    </message>
    <message>
        <source>3.重新绑定设备</source>
        <translation>3.Volver a vincular el dispositivo</translation>
    </message>
    <message>
        <source>查看详情</source>
        <translation>Ver detalles</translation>
    </message>
    <message>
        <source>若仍无法解决</source>
        <translation>Si esto no lo resuelve</translation>
    </message>
    <message>
        <source>请查看</source>
        <translation>consulte las</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>preguntas frecuentes</translation>
    </message>
    <message>
        <source>请开启蓝牙</source>
        <translation>Active el Bluetooth</translation>
    </message>
    <message>
        <source>以便于查找附近的蓝牙设备</source>
        <translation>para poder encontrar dispositivos Bluetooth cercanos</translation>
    </message>
    <message>
        <source>立即开启</source>
        <translation>Activar ahora</translation>
    </message>
    <message>
        <source>请开启Wi-Fi</source>
        <translation>Active el Wi-Fi</translation>
    </message>
    <message>
        <source>以便于对设备Wi-Fi配网</source>
        <translation>para poder configurar el Wi-Fi del dispositivo</translation>
    </message>
    <message>
        <source>请开启位置</source>
        <translation>Active la ubicación</translation>
    </message>
    <message>
        <source>以便于查找附近的 Wi-Fi 设备</source>
        <translation>para poder encontrar dispositivos Wi-Fi cercanos</translation>
    </message>
    <message>
        <source>无法扫描蓝牙设备</source>
        <translation>No se pueden buscar dispositivos Bluetooth</translation>
    </message>
    <message>
        <source>当前电脑未配备蓝牙硬件，因此无法发现或连接 Tikora 时钟等蓝牙设备。

解决方法：
购买一个 USB 蓝牙 5.0 适配器。
插入电脑 USB 接口并安装驱动（多数即插即用）。
重启 TaveloDeck 后重试。</source>
        <translation>Este ordenador no tiene hardware Bluetooth, por lo que los dispositivos Bluetooth como el reloj Tikora no se pueden encontrar ni conectar.

Solución:
Compre un adaptador USB Bluetooth 5.0.
Conéctelo a un puerto USB del ordenador e instale el controlador (la mayoría funcionan al conectarlos).
Reinicie TaveloDeck e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>配网受限</source>
        <translation>Configuración de red limitada</translation>
    </message>
    <message>
        <source>当前电脑未连接Wi-Fi，无法自动配网
请在已连接2.4Gz Wi-Fi的设备上运行本软件</source>
        <translation>Este ordenador no está conectado a Wi-Fi, por lo que la red no se puede configurar automáticamente
Ejecute este software en un dispositivo conectado a Wi-Fi de 2,4 GHz</translation>
    </message>
    <message>
        <source>自动搜寻设备中....</source>
        <translation>Buscando dispositivos....</translation>
    </message>
    <message>
        <source>请尽量靠近要添加的设备</source>
        <translation>Manténgase lo más cerca posible del dispositivo que va a añadir</translation>
    </message>
    <message>
        <source>Wi-Fi 配置</source>
        <translation>Configuración Wi-Fi</translation>
    </message>
    <message>
        <source>设置 Wi-Fi</source>
        <translation>Configurar Wi-Fi</translation>
    </message>
    <message>
        <source>Wi-Fi 名称</source>
        <translation>Nombre del Wi-Fi</translation>
    </message>
    <message>
        <source>Wi-Fi 密码</source>
        <translation>Contraseña del Wi-Fi</translation>
    </message>
    <message>
        <source>请选择 Wi-Fi</source>
        <translation>Seleccione una red Wi-Fi</translation>
    </message>
    <message>
        <source>请输入 Wi-Fi 密码</source>
        <translation>Introduzca la contraseña del Wi-Fi</translation>
    </message>
    <message>
        <source>设备只支持 2.4GHz Wi-Fi，已为你过滤掉 5GHz Wi-Fi</source>
        <translation>El dispositivo solo admite Wi-Fi de 2,4 GHz; se han filtrado las redes de 5 GHz</translation>
    </message>
    <message>
        <source>Wi-Fi 信息有误，请核对名称和密码</source>
        <translation>La información del Wi-Fi es incorrecta; compruebe el nombre y la contraseña</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Redes disponibles</translation>
    </message>
    <message>
        <source>不可用网络</source>
        <translation>Redes no disponibles</translation>
    </message>
    <message numerus="yes">
        <source>已隐藏%n个 不可用网络</source>
        <translation>
            <numerusform>%n red no disponible oculta</numerusform>
            <numerusform>%n redes no disponibles ocultas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已显示%n个 不可用网络</source>
        <translation>
            <numerusform>%n red no disponible visible</numerusform>
            <numerusform>%n redes no disponibles visibles</numerusform>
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
        <translation>Brillo de pantalla</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>自动翻页速率</source>
        <translation>Cambio automático de página</translation>
    </message>
    <message>
        <source>滚动速率</source>
        <translation>Velocidad de desplazamiento</translation>
    </message>
    <message>
        <source>时区设置</source>
        <translation>Zona horaria</translation>
    </message>
    <message>
        <source>日期格式</source>
        <translation>Formato de fecha</translation>
    </message>
    <message>
        <source>显示星期</source>
        <translation>Mostrar día de la semana</translation>
    </message>
    <message>
        <source>一周第一天</source>
        <translation>Primer día de la semana</translation>
    </message>
    <message>
        <source>低电量自动休眠</source>
        <translation>Suspender con batería baja</translation>
    </message>
    <message>
        <source>夜间模式</source>
        <translation>Modo nocturno</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Hora de inicio</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Hora de fin</translation>
    </message>
    <message>
        <source>开始和结束时间不能相同，请调整后重试</source>
        <translation>La hora de inicio y la de fin no pueden ser iguales. Ajústalas e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>本机信息</source>
        <translation>Información del dispositivo</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>Versión de firmware</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>Mac地址</source>
        <translation>Dirección MAC</translation>
    </message>
    <message>
        <source>Wi-Fi设置</source>
        <translation>Ajustes de Wi-Fi</translation>
    </message>
    <message>
        <source>重置WiFi</source>
        <translation>Restablecer Wi-Fi</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>No se ha encontrado ningún dispositivo</translation>
    </message>
    <message>
        <source>小红书粉丝数</source>
        <translation>Seguidores de Xiaohongshu</translation>
    </message>
    <message>
        <source>Bilibili粉丝数</source>
        <translation>Seguidores de Bilibili</translation>
    </message>
    <message>
        <source>微博粉丝数</source>
        <translation>Seguidores de Weibo</translation>
    </message>
    <message>
        <source>抖音粉丝数</source>
        <translation>Seguidores de Douyin</translation>
    </message>
    <message>
        <source>YouTube粉丝数</source>
        <translation>Seguidores de YouTube</translation>
    </message>
    <message>
        <source>Instagram粉丝数</source>
        <translation>Seguidores de Instagram</translation>
    </message>
    <message>
        <source>Facebook粉丝数</source>
        <translation>Seguidores de Facebook</translation>
    </message>
    <message>
        <source>TikTok粉丝数</source>
        <translation>Seguidores de TikTok</translation>
    </message>
    <message>
        <source>X粉丝数</source>
        <translation>Seguidores de X</translation>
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
        <translation>Calendario de iCloud</translation>
    </message>
    <message>
        <source>Outlook</source>
        <translation>Outlook</translation>
    </message>
    <message>
        <source>图像创作</source>
        <translation>Creación de imágenes</translation>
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
        <translation>Tiempo</translation>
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
        <translation>Reloj BUSY</translation>
    </message>
    <message>
        <source>拾音灯</source>
        <translation>Luz de sonido</translation>
    </message>
    <message>
        <source>电池电量</source>
        <translation>Nivel de batería</translation>
    </message>
    <message>
        <source>本地IP</source>
        <translation>IP local</translation>
    </message>
    <message>
        <source>专注</source>
        <translation>Enfoque</translation>
    </message>
    <message>
        <source>放松</source>
        <translation>Descanso</translation>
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
        <translation>Todos los días</translation>
    </message>
    <message>
        <source>工作日（周一至周五）</source>
        <translation>Laborables (lun. a vie.)</translation>
    </message>
    <message>
        <source>非工作日（周六、周日）</source>
        <translation>Fin de semana (sáb., dom.)</translation>
    </message>
    <message>
        <source>一</source>
        <translation>L</translation>
    </message>
    <message>
        <source>二</source>
        <translation>M</translation>
    </message>
    <message>
        <source>三</source>
        <translation>X</translation>
    </message>
    <message>
        <source>四</source>
        <translation>J</translation>
    </message>
    <message>
        <source>五</source>
        <translation>V</translation>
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
        <translation>Editar alarma</translation>
    </message>
    <message>
        <source>暂无闹钟，点击下方按钮添加</source>
        <translation>Aún no hay alarmas; añade una con el botón de abajo</translation>
    </message>
    <message>
        <source>如何获取Api Key</source>
        <translation>Cómo obtener una Api Key</translation>
    </message>
    <message>
        <source>气温</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>空气质量指数</source>
        <translation>Índice de calidad del aire</translation>
    </message>
    <message>
        <source>城市不能为空</source>
        <translation>La ciudad no puede estar vacía</translation>
    </message>
    <message>
        <source>城市搜索</source>
        <translation>Buscar ciudad</translation>
    </message>
    <message>
        <source>暂无搜索结果</source>
        <translation>Sin resultados</translation>
    </message>
    <message>
        <source>请输入城市名称</source>
        <translation>Introduce el nombre de una ciudad</translation>
    </message>
    <message>
        <source>收起</source>
        <translation>Contraer</translation>
    </message>
    <message>
        <source>只支持2.4GHzWi-Fi</source>
        <translation>Solo Wi-Fi de 2,4 GHz</translation>
    </message>
    <message>
        <source>WM415是2.4GHz设备,无法连接5GHzWi-Fi。我们已为你过滤掉不支持的网络。</source>
        <translation>El WM415 es un dispositivo de 2,4 GHz y no puede conectarse a Wi-Fi de 5 GHz. Se han filtrado las redes no compatibles.</translation>
    </message>
    <message>
        <source>双频合一</source>
        <translation>Banda dual combinada</translation>
    </message>
    <message>
        <source>如果你的路由器是(2.4G和5G同名)，请在路由器设置里单独开启一个2.4G的网络。</source>
        <translation>Si su router usa el mismo nombre para 2,4 GHz y 5 GHz, active una red de 2,4 GHz independiente en la configuración del router.</translation>
    </message>
    <message>
        <source>查看设置教程</source>
        <translation>Ver el tutorial de configuración</translation>
    </message>
    <message>
        <source>Wi-Fi 名称不能包含控制字符</source>
        <translation>El nombre de la red Wi-Fi no puede contener caracteres de control</translation>
    </message>
    <message>
        <source>Wi-Fi 名称须为 1 到 32 个字节</source>
        <translation>El nombre de la red Wi-Fi debe tener entre 1 y 32 bytes</translation>
    </message>
    <message>
        <source>Wi-Fi 密码须为 8 到 63 个英文字母、数字或符号，或 64 位十六进制数</source>
        <translation>La contraseña Wi-Fi debe tener entre 8 y 63 letras, dígitos o símbolos, o 64 dígitos hexadecimales</translation>
    </message>
    <message>
        <source>无法找到设备，请确保设备已开启蓝牙并靠近电脑。</source>
        <translation>No se encuentra el dispositivo. Asegúrese de que tiene el Bluetooth activado y de que está cerca del equipo.</translation>
    </message>
    <message>
        <source>连接设备失败，请确保设备已开机并靠近电脑后重试。</source>
        <translation>No se pudo conectar con el dispositivo. Asegúrese de que está encendido y cerca del equipo, y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>无法读取时钟数据文件 %1，时钟的设置暂时无法保存。本次的更改会在该文件可以读取后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>No se puede leer el archivo de datos del reloj %1, por lo que los ajustes del reloj no se pueden guardar ahora. Los cambios de esta sesión se guardarán cuando se pueda leer el archivo; si se cierra la aplicación antes, se perderán.</translation>
    </message>
    <message>
        <source>时钟图片文件夹 %1 是符号链接，时钟的设置暂时无法保存。本次的更改会在它恢复为普通文件夹后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>La carpeta de imágenes del reloj %1 es un enlace simbólico, por lo que los ajustes del reloj no se pueden guardar ahora. Los cambios de esta sesión se guardarán cuando vuelva a ser una carpeta normal; si se cierra la aplicación antes, se perderán.</translation>
    </message>
    <message>
        <source>无法写入 %1，时钟的设置暂时无法保存。本次的更改会在可以写入后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>No se puede escribir en %1, por lo que los ajustes del reloj no se pueden guardar ahora. Los cambios de esta sesión se guardarán cuando se pueda escribir; si se cierra la aplicación antes, se perderán.</translation>
    </message>
    <message>
        <source>等待保存到时钟数据文件 %1 的更改过多，本次运行中此后的更改将不会被保存。</source>
        <translation>Hay demasiados cambios esperando a guardarse en el archivo de datos del reloj %1; los cambios posteriores de esta sesión no se guardarán.</translation>
    </message>
    <message>
        <source>本次对时钟的更改无法保存到 %1，已丢失。</source>
        <translation>Los cambios del reloj de esta sesión no se pudieron guardar en %1 y se han perdido.</translation>
    </message>
    <message>
        <source>时钟数据将超过 %1 能被读取的大小，时钟的设置暂时无法保存。本次的更改会在数据变小后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>Los datos del reloj superarían el tamaño que %1 puede tener para poder leerse, por lo que los ajustes del reloj no se pueden guardar ahora. Los cambios de esta sesión se guardarán cuando los datos sean más pequeños; si se cierra la aplicación antes, se perderán.</translation>
    </message>
    <message>
        <source>时钟数据文件已损坏，其原样副本保存在 %1。能读出的时钟设置已保留，其余的会在时钟连接后重新读取。</source>
        <translation>El archivo de datos del reloj estaba dañado; se guardó una copia tal como estaba en %1. Los ajustes de los relojes que se pudieron leer se conservan; el resto se vuelve a leer de los relojes cuando se conecten.</translation>
    </message>
    <message>
        <source>时钟数据文件过大，不是时钟数据，已原样移到 %1。时钟的设置会在时钟连接后重新读取。</source>
        <translation>El archivo de datos del reloj era demasiado grande para contener datos del reloj y se ha movido, sin cambios, a %1. Los ajustes de los relojes se vuelven a leer de los relojes cuando se conecten.</translation>
    </message>
    <message>
        <source>部分时钟图片超出了可载入的大小，本次没有载入；时钟连接后，这里显示的图片以时钟上的为准。未载入图片的文件不会被删除，位于 %1。</source>
        <translation>Algunas imágenes del reloj superan el tamaño que se puede cargar y esta vez no se cargaron; cuando el reloj se conecte, aquí se mostrarán las imágenes del reloj. Los archivos de las imágenes no cargadas no se eliminan; están en %1.</translation>
    </message>
    <message>
        <source>无法把 Wi-Fi 设置交给设备:%1</source>
        <translation>No se pudo entregar la configuración Wi-Fi al dispositivo: %1</translation>
    </message>
    <message>
        <source>局域网中有多台设备使用这个序列号，Wi-Fi 设置未发送</source>
        <translation>Varios dispositivos de la red local usan este número de serie; la configuración Wi-Fi no se envió</translation>
    </message>
    <message>
        <source>设备不在局域网中，Wi-Fi 设置未发送；请确认设备已开机并联网后重试</source>
        <translation>El dispositivo no está en la red local, así que la configuración Wi-Fi no se envió; compruebe que está encendido y en línea e inténtelo de nuevo</translation>
    </message>
    <message>
        <source>与设备的蓝牙连接已断开，Wi-Fi 设置未发送；请返回并重新连接设备</source>
        <translation>Se perdió la conexión Bluetooth con el dispositivo, así que la configuración Wi-Fi no se envió; vuelva atrás y conéctese de nuevo al dispositivo</translation>
    </message>
    <message>
        <source>设备拒绝了这些设置(代码 %1)</source>
        <translation>El dispositivo rechazó esta configuración (código %1)</translation>
    </message>
    <message>
        <source>此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片</source>
        <translation>Este GIF es demasiado grande para abrirlo. Elija una imagen más pequeña o con menos fotogramas.</translation>
    </message>
</context>
<context>
    <name>TimedProgressDialog</name>
    <message>
        <source>正在加载预设文件...</source>
        <translation>Cargando el perfil...</translation>
    </message>
</context>
<context>
    <name>ToastDialogImpl</name>
    <message>
        <source>保存成功</source>
        <translation>Guardado correctamente</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>Eliminado correctamente</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>Error al importar</translation>
    </message>
</context>
<context>
    <name>TourGuide</name>
    <message>
        <source>新手引导 %1 / 3</source>
        <translation>Guía de inicio %1 / 3</translation>
    </message>
</context>
<context>
    <name>TranslationString</name>
    <message>
        <source>按一下</source>
        <translation>Pulsar una vez</translation>
    </message>
    <message>
        <source>连按两下</source>
        <translation>Pulsar dos veces</translation>
    </message>
    <message>
        <source>长按</source>
        <translation>Mantener pulsado</translation>
    </message>
    <message>
        <source>按压旋转CCW</source>
        <translation>Pulsar y girar CCW</translation>
    </message>
    <message>
        <source>旋转CCW</source>
        <translation>Girar CCW</translation>
    </message>
    <message>
        <source>按/轻按</source>
        <translation>Pulsar/tocar</translation>
    </message>
    <message>
        <source>旋转CW</source>
        <translation>Girar CW</translation>
    </message>
    <message>
        <source>按压旋转CW</source>
        <translation>Pulsar y girar CW</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>主界面</source>
        <translation>Ventana principal</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Salir</translation>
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
        <translation>Crear perfil predeterminado</translation>
    </message>
    <message>
        <source>创建一个新的自定义预设文件</source>
        <translation>Crear un nuevo perfil personalizado</translation>
    </message>
    <message>
        <source>创建关联预设</source>
        <translation>Crear perfil asociado</translation>
    </message>
    <message>
        <source>创建一个预设文件关联已有的应用程序</source>
        <translation>Crear un perfil asociado a una aplicación existente</translation>
    </message>
    <message>
        <source>导入本地预设</source>
        <translation>Importar perfil local</translation>
    </message>
    <message>
        <source>从电脑本地导入您的预设文件</source>
        <translation>Importar su perfil desde el ordenador</translation>
    </message>
</context>
<context>
    <name>TypeWidget</name>
    <message>
        <source>预设文件名字不能为空，请重新输入</source>
        <translation>El nombre del perfil no puede estar vacío. Vuelva a introducirlo</translation>
    </message>
    <message>
        <source>该名称已被占用，请重试</source>
        <translation>Este nombre ya está en uso. Inténtelo de nuevo</translation>
    </message>
</context>
<context>
    <name>UiStrings</name>
    <message>
        <source>功能类型匹配</source>
        <translation>Tipos de función coincidentes</translation>
    </message>
    <message>
        <source>功能类型与设备键位对应</source>
        <translation>Cada tipo de función va con sus controles</translation>
    </message>
    <message>
        <source>旋钮功能，仅支持拖拽至旋钮键位；</source>
        <translation>Las funciones de mando solo se pueden soltar en mandos;</translation>
    </message>
    <message>
        <source>按键功能，仅支持拖拽至按键键位。</source>
        <translation>las funciones de tecla solo en teclas.</translation>
    </message>
    <message>
        <source>全新 POP 功能</source>
        <translation>La nueva función POP</translation>
    </message>
    <message>
        <source>快速切换插件或预设</source>
        <translation>Cambia rápidamente de plugin o preajuste</translation>
    </message>
    <message>
        <source>按键唤出弹窗 → 旋钮选择 → 按压旋钮确认</source>
        <translation>Pulsa la tecla para abrir la ventana → gira el mando para elegir → pulsa el mando para confirmar</translation>
    </message>
    <message>
        <source>功能弹窗</source>
        <translation>Ventana de funciones</translation>
    </message>
    <message>
        <source>鼠标双击进入设置</source>
        <translation>Haz doble clic para abrir los ajustes</translation>
    </message>
    <message>
        <source>将插件或预设拖入圆环，即可完成配置</source>
        <translation>Arrastra un plugin o preajuste al anillo para configurarlo</translation>
    </message>
    <message>
        <source>预设弹窗</source>
        <translation>Ventana de preajustes</translation>
    </message>
    <message>
        <source>快速切换预设</source>
        <translation>Cambia rápidamente de preajuste</translation>
    </message>
    <message>
        <source>按顺序读取当前预设，自动分配至圆环</source>
        <translation>Los preajustes actuales llenan el anillo en su orden</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>开始体验</source>
        <translation>Empezar</translation>
    </message>
    <message>
        <source>锁定麦克风选择</source>
        <translation>Bloquear la elección del micrófono</translation>
    </message>
    <message>
        <source>手动绑定麦克风设备。</source>
        <translation>Vincula un micrófono a mano.</translation>
    </message>
    <message>
        <source>开启后，系统更改麦克风时不能选择。</source>
        <translation>Si está activado, un cambio de micrófono del sistema no cambia la elección.</translation>
    </message>
    <message>
        <source>未识别到任何输入设备</source>
        <translation>No se encontró ningún dispositivo de entrada</translation>
    </message>
    <message>
        <source>不保存并退出？</source>
        <translation>¿Cerrar sin guardar?</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>最近使用图片</source>
        <translation>Imágenes recientes</translation>
    </message>
    <message>
        <source>暂无最近使用图片</source>
        <translation>No hay imágenes recientes</translation>
    </message>
    <message>
        <source>该应用已有绑定预设</source>
        <translation>Esta aplicación ya tiene un perfil asociado</translation>
    </message>
    <message>
        <source>已有预设绑定此应用，新建预设将无法自动关联，是否继续创建？</source>
        <translation>Ya hay un perfil asociado a esta aplicación; el nuevo perfil no se asociará automáticamente. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>删除设备</source>
        <translation>Eliminar dispositivo</translation>
    </message>
    <message>
        <source>已离线</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>完成里面的动作后，自动返回上一页面</source>
        <translation>Volver automáticamente a la página anterior tras completar una acción interior</translation>
    </message>
    <message>
        <source>唤醒时显示提示文案</source>
        <translation>Mostrar un mensaje al activar</translation>
    </message>
    <message>
        <source>提示：</source>
        <translation>Consejo:</translation>
    </message>
    <message>
        <source>此功能将按预设顺序自动调用配置，且不支持手动配置</source>
        <translation>Esta función aplica automáticamente las configuraciones en el orden predefinido y no admite configuración manual</translation>
    </message>
    <message>
        <source>点击开始录入键位</source>
        <translation>Haga clic para empezar a grabar teclas</translation>
    </message>
    <message>
        <source>麦克风输入：</source>
        <translation>Entrada de micrófono:</translation>
    </message>
    <message>
        <source>鼠标左键</source>
        <translation>Botón izquierdo del ratón</translation>
    </message>
    <message>
        <source>鼠标右键</source>
        <translation>Botón derecho del ratón</translation>
    </message>
    <message>
        <source>鼠标中键</source>
        <translation>Botón central del ratón</translation>
    </message>
    <message>
        <source>滚轮向上</source>
        <translation>Rueda arriba</translation>
    </message>
    <message>
        <source>滚轮向下</source>
        <translation>Rueda abajo</translation>
    </message>
    <message>
        <source>鼠标侧键前进</source>
        <translation>Botón lateral del ratón (adelante)</translation>
    </message>
    <message>
        <source>鼠标侧键后退</source>
        <translation>Botón lateral del ratón (atrás)</translation>
    </message>
    <message>
        <source>修饰键</source>
        <translation>Modificadores</translation>
    </message>
    <message>
        <source>字母</source>
        <translation>Letras</translation>
    </message>
    <message>
        <source>数字符号</source>
        <translation>Números y símbolos</translation>
    </message>
    <message>
        <source>功能键</source>
        <translation>Teclas de función</translation>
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
        <translation>Botones del ratón</translation>
    </message>
    <message>
        <source>按下键位或从下方添选</source>
        <translation>Pulse una tecla o elija una abajo</translation>
    </message>
    <message>
        <source>区分左/右修饰键</source>
        <translation>Distinguir modificadores izquierdo/derecho</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>添选鼠标键位</source>
        <translation>Elegir botón del ratón</translation>
    </message>
    <message>
        <source>添加键盘键位</source>
        <translation>Añadir tecla del teclado</translation>
    </message>
    <message>
        <source>隐藏菜单栏图标：</source>
        <translation>Ocultar icono de la barra de menús:</translation>
    </message>
    <message>
        <source>是否要删除此设备？</source>
        <translation>¿Eliminar este dispositivo?</translation>
    </message>
    <message>
        <source>与设备关联的配置文件将被删除。</source>
        <translation>Se eliminarán los perfiles asociados al dispositivo.</translation>
    </message>
    <message>
        <source>请先断开再删除</source>
        <translation>Desconecte el dispositivo antes de eliminarlo</translation>
    </message>
</context>
<context>
    <name>Wait</name>
    <message>
        <source>正在等待</source>
        <translation>Esperando</translation>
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
        <translation>¡Hay una nueva versión de Tavelo Studio!</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>Actualización de software</translation>
    </message>
    <message>
        <source>Tavelo Studio %1 现在可用 -- 您的当前版本是 %2 . 
是否要立即安装?</source>
        <translation>Tavelo Studio %1 ya está disponible. Su versión actual es la %2.
¿Desea instalarla ahora?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>下载失败,可能是新版本地址异常!</source>
        <translation>¡Error en la descarga; es posible que la dirección de la nueva versión no sea válida!</translation>
    </message>
    <message>
        <source>确定要取消升级吗？</source>
        <translation>¿Desea cancelar la actualización?</translation>
    </message>
    <message>
        <source>取消后应用将关闭，下次启动仍会提示升级哦～</source>
        <translation>Si cancela, la aplicación se cerrará; la actualización se volverá a ofrecer en el próximo inicio.</translation>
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
        <translation>Omitir esta versión</translation>
    </message>
    <message>
        <source>稍后提示</source>
        <translation>Recordar más tarde</translation>
    </message>
    <message>
        <source>安装更新</source>
        <translation>Instalar actualización</translation>
    </message>
    <message>
        <source>查看更新内容</source>
        <translation>Ver novedades</translation>
    </message>
    <message>
        <source>下载已拒绝:未加密的 http 地址,且没有校验值</source>
        <translation>Descarga rechazada: una dirección http sin cifrar y sin suma de comprobación</translation>
    </message>
    <message>
        <source>下载已拒绝:新版本的地址不被允许</source>
        <translation>Descarga rechazada: la dirección de la nueva versión no está permitida</translation>
    </message>
    <message>
        <source>下载已拒绝:更新没有给出有效的校验值</source>
        <translation>Descarga rechazada: la actualización no indica una suma de comprobación válida</translation>
    </message>
</context>
<context>
    <name>SearchBox</name>
    <message>
        <source>请输入城市名称</source>
        <translation>Introduce el nombre de una ciudad</translation>
    </message>
</context>
<context>
    <name>SearchResultList</name>
    <message>
        <source>暂无搜索结果</source>
        <translation>Sin resultados</translation>
    </message>
</context>
<context>
    <name>citysearcher</name>
    <message>
        <source>城市搜索</source>
        <translation>Buscar ciudad</translation>
    </message>
</context>
<context>
    <name>AccountDialog</name>
    <message>
        <source>输入验证码</source>
        <translation>Introduce el código</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>Enviar código</translation>
    </message>
    <message>
        <source>输入手机号码或者邮箱地址</source>
        <translation>Introduce un teléfono o correo electrónico</translation>
    </message>
    <message>
        <source>输入密码</source>
        <translation>Introduce la contraseña</translation>
    </message>
    <message>
        <source>输入昵称</source>
        <translation>Introduce un apodo</translation>
    </message>
    <message>
        <source>确认并登录</source>
        <translation>Confirmar e iniciar sesión</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>注册</source>
        <translation>Registrarse</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Olvidé la contraseña</translation>
    </message>
    <message>
        <source>已有账号？</source>
        <translation>¿Ya tienes cuenta?</translation>
    </message>
    <message>
        <source>立即登录</source>
        <translation>Iniciar sesión ahora</translation>
    </message>
    <message>
        <source>还没有账号？</source>
        <translation>¿Aún no tienes cuenta?</translation>
    </message>
    <message>
        <source>立即注册</source>
        <translation>Registrarse ahora</translation>
    </message>
    <message>
        <source>忘记密码？</source>
        <translation>¿Olvidaste la contraseña?</translation>
    </message>
    <message>
        <source>返回登录</source>
        <translation>Volver a iniciar sesión</translation>
    </message>
    <message>
        <source>无法在这台电脑上保存账号。请确认磁盘有可用空间、设置文件夹可以写入，然后重试。</source>
        <translation>No se pudo guardar la cuenta en este equipo. Compruebe que el disco tiene espacio libre y que la carpeta de configuración admite escritura, y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>账号服务的地址 %1 被拒绝：只能使用 https 地址，或指向本机（localhost 或回环地址）的 http 地址。</source>
        <translation>La dirección del servicio de cuentas %1 se ha rechazado: solo se puede usar una dirección https o una dirección http de este equipo (localhost o una dirección de bucle invertido).</translation>
    </message>
    <message>
        <source>账号服务的地址 %1 被拒绝：地址中不能包含用户名或密码。</source>
        <translation>La dirección del servicio de cuentas %1 se ha rechazado: una dirección no puede contener un nombre de usuario ni una contraseña.</translation>
    </message>
</context>
<context>
    <name>MarketplaceWidget</name>
    <message>
        <source>探索更多插件、预设文件、图标 </source>
        <translation>Descubra más complementos, perfiles e iconos </translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>Comentarios</translation>
    </message>
    <message>
        <source>点击反馈需求</source>
        <translation>Haga clic para solicitar una función</translation>
    </message>
    <message>
        <source>应用市场</source>
        <translation>Tienda</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Populares</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recientes</translation>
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
        <translation>Plugins</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>Perfiles</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>Iconos</translation>
    </message>
    <message>
        <source>发现</source>
        <translation>Descubrir</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>Ordenar</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>未找到，点击这里提交反馈</source>
        <translation>No se encontró nada, haga clic aquí para enviar comentarios</translation>
    </message>
    <message>
        <source>产品数据为空, 重新查询. 第</source>
        <translation>Sin productos, consultando de nuevo. Intento </translation>
    </message>
    <message>
        <source>/3次. </source>
        <translation>/3. </translation>
    </message>
    <message>
        <source>全部查询结束</source>
        <translation>Todos los intentos finalizados</translation>
    </message>
    <message>
        <source>无法连接应用市场服务（%1）。请检查网络连接，然后点击“刷新”。</source>
        <translation>No se puede conectar con el servicio del mercado (%1). Compruebe la conexión de red y pulse «Actualizar».</translation>
    </message>
    <message>
        <source>无法连接应用市场服务（%1），正在重试（第 %2 次，共 3 次）...</source>
        <translation>No se puede conectar con el servicio del mercado (%1). Reintentando (%2 de 3)...</translation>
    </message>
    <message>
        <source>正在读取应用市场的目录...</source>
        <translation>Cargando el catálogo del mercado...</translation>
    </message>
    <message>
        <source>应用市场服务出错:%1。请稍后点击“刷新”重试。</source>
        <translation>El servicio del mercado falló: %1. Pulse «Actualizar» para volver a intentarlo más tarde.</translation>
    </message>
    <message>
        <source>应用市场服务出错:%1。正在重试（第 %2 次，共 3 次）...</source>
        <translation>El servicio del mercado falló: %1. Reintentando (%2 de 3)...</translation>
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
        <translation>Descargar</translation>
    </message>
    <message>
        <source>已安装</source>
        <translation>Instalado</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>安裝中...</source>
        <translation>Instalando...</translation>
    </message>
    <message>
        <source>无法安装：应用市场没有返回下载地址。请检查网络连接后重试。</source>
        <translation>no se pudo instalar: el mercado no envió la dirección de descarga. Compruebe la conexión de red y vuelva a intentarlo.</translation>
    </message>
</context>
<context>
    <name>SearchLineEdit</name>
    <message>
        <source>搜索插件、预设文件、图标等</source>
        <translation>Buscar plugins, perfiles, iconos y más</translation>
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
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Tavelo</source>
        <translation>Tavelo</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Descripción</translation>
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
        <translation>Nombre</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Descripción</translation>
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
        <translation>Nombre</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>ProductInformationWidget</name>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>简介：</source>
        <translation>Introducción:</translation>
    </message>
    <message>
        <source>功能描述：</source>
        <translation>Funciones:</translation>
    </message>
    <message>
        <source>更新日期：</source>
        <translation>Actualizado:</translation>
    </message>
    <message>
        <source>版本：</source>
        <translation>Versión:</translation>
    </message>
    <message>
        <source>附加链接</source>
        <translation>Enlace adicional</translation>
    </message>
</context>
<context>
    <name>StylePreviewTile</name>
    <message>
        <source>预览</source>
        <translation>Muestra</translation>
    </message>
</context>
<context>
    <name>ActionManager</name>
    <message>
        <source>没有可用的音频输出设备，无法播放声音。请连接扬声器或耳机后重试。</source>
        <translation>No hay ningún dispositivo de salida de audio disponible; no se puede reproducir el sonido. Conecte altavoces o auriculares y vuelva a intentarlo.</translation>
    </message>
</context>
<context>
    <name>ApiError</name>
    <message>
        <source>Tavelo 云服务拒绝了请求。请稍后再试。</source>
        <translation>El servicio en la nube de Tavelo rechazó la solicitud. Vuelva a intentarlo más tarde.</translation>
    </message>
    <message>
        <source>Tavelo 云服务拒绝了请求：%1</source>
        <translation>El servicio en la nube de Tavelo rechazó la solicitud: %1</translation>
    </message>
    <message>
        <source>Tavelo 云服务返回的应答无法读取。请稍后再试。</source>
        <translation>El servicio en la nube de Tavelo envió una respuesta que no se pudo leer. Vuelva a intentarlo más tarde.</translation>
    </message>
    <message>
        <source>无法连接 Tavelo 云服务。请检查网络连接后重试。</source>
        <translation>No se pudo contactar con el servicio en la nube de Tavelo. Compruebe la conexión a Internet y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>有字段为空。请填写所有字段后再保存。</source>
        <translation>Hay un campo vacío. Rellene todos los campos y vuelva a guardar.</translation>
    </message>
    <message>
        <source>条目无法准备发送。请缩短过长的条目后再保存。</source>
        <translation>No se pudieron preparar las entradas para el envío. Acorte las entradas largas y vuelva a guardar.</translation>
    </message>
    <message>
        <source>Tavelo 云服务请求失败：%1。请稍后再试。</source>
        <translation>La solicitud al servicio en la nube de Tavelo falló: %1. Vuelva a intentarlo más tarde.</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>此电脑的蓝牙已关闭。请在系统设置中开启蓝牙，然后重试。</source>
        <translation>El Bluetooth está desactivado en este ordenador. Actívelo en la configuración del sistema y vuelva a intentarlo.</translation>
    </message>
</context>
<context>
    <name>ReplyFailure</name>
    <message>
        <source>应答无法读取</source>
        <translation>No se puede leer la respuesta</translation>
    </message>
    <message>
        <source>没有及时应答</source>
        <translation>Sin respuesta a tiempo</translation>
    </message>
    <message>
        <source>应答过大</source>
        <translation>La respuesta es demasiado grande</translation>
    </message>
    <message>
        <source>地址不被允许:%1</source>
        <translation>Dirección no permitida: %1</translation>
    </message>
    <message>
        <source>服务器应答出错(HTTP %1)</source>
        <translation>El servidor respondió con un error (HTTP %1)</translation>
    </message>
    <message>
        <source>连接被拒绝(%1)</source>
        <translation>Conexión rechazada por %1</translation>
    </message>
    <message>
        <source>找不到主机(%1)</source>
        <translation>No se encontró el host: %1</translation>
    </message>
    <message>
        <source>应答前连接已断开</source>
        <translation>La conexión se cerró antes de una respuesta</translation>
    </message>
    <message>
        <source>重定向过多</source>
        <translation>Demasiadas redirecciones</translation>
    </message>
    <message>
        <source>无法建立安全连接</source>
        <translation>No se pudo establecer una conexión segura</translation>
    </message>
    <message>
        <source>请求已取消</source>
        <translation>La solicitud se canceló</translation>
    </message>
    <message>
        <source>网络错误(%1)</source>
        <translation>Error de red en %1</translation>
    </message>
    <message>
        <source>应答未完整传完连接就已断开</source>
        <translation>La conexión se cerró antes de que llegara la respuesta completa</translation>
    </message>
    <message>
        <source>服务器的应答头过长</source>
        <translation>Los encabezados de la respuesta eran demasiado largos</translation>
    </message>
    <message>
        <source>服务器将请求转到别处(HTTP %1)</source>
        <translation>El servidor redirigió la solicitud a otro lugar (HTTP %1)</translation>
    </message>
    <message>
        <source>服务器应答内容未修改(HTTP 304)</source>
        <translation>El servidor respondió que nada ha cambiado (HTTP 304)</translation>
    </message>
    <message>
        <source>服务器发送的数据超出其应答,连接已关闭</source>
        <translation>El servidor envió más de lo que contienen sus respuestas; se cerró la conexión</translation>
    </message>
</context>
<context>
    <name>DeviceInfoWidget</name>
    <message>
        <source>无法检查新固件。%1</source>
        <translation>No se pudo comprobar si hay firmware nuevo. %1</translation>
    </message>
</context>
<context>
    <name>DeviceProtocolError</name>
    <message>
        <source>时钟拒绝了请求</source>
        <translation>El reloj rechazó la solicitud</translation>
    </message>
    <message>
        <source>时钟拒绝了请求:%1</source>
        <translation>El reloj rechazó la solicitud: %1</translation>
    </message>
    <message>
        <source>时钟拒绝了请求(代码 %1)</source>
        <translation>El reloj rechazó la solicitud (código %1)</translation>
    </message>
    <message>
        <source>时钟拒绝了请求(代码 %1):%2</source>
        <translation>El reloj rechazó la solicitud (código %1): %2</translation>
    </message>
</context>
<context>
    <name>TikoraLocale</name>
    <message>
        <source>更新服务拒绝了检查(代码 %1)</source>
        <translation>El servicio de actualización rechazó la comprobación (código %1)</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查(代码 %1):%2</source>
        <translation>El servicio de actualización rechazó la comprobación (código %1): %2</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查:%1</source>
        <translation>El servicio de actualización rechazó la comprobación: %1</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查。请稍后再试。</source>
        <translation>El servicio de actualización rechazó la comprobación. Vuelva a intentarlo más tarde.</translation>
    </message>
</context>
<context>
    <name>PopKeyPanel</name>
    <message>
        <source>功能弹窗不支持这个操作。</source>
        <translation>La ventana de funciones no admite esta acción.</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
</context>
</TS>
