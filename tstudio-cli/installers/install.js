#!/usr/bin/env node
// Installs, checks and removes the hooks through which AI coding agents report their state to
// tstudio-cli. Run by "tstudio-cli install-ai-hooks", "uninstall-ai-hooks" and "cleanup" with
// the bundled node; "--cli-bin" names the newest installed tstudio-cli.
//
//   install.js --cli-bin <path> [--agent <id> ...] [--check] [--dry-run] [--hook-path <dir> ...]
//   install.js --uninstall [--agent <id> ...] [--all] [--dry-run] [--json] --cli-bin <path>
//
// Every command an agent runs is a shell command line, so every path written into one is
// single-quoted: a folder named with spaces or quotes must not split or end the command.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');

const WRAPPER = 'tstudio-cli-hook';
const EXECUTABLE = 'tstudio-cli';

const AGENTS = {
  'claude-code': {
    label: 'Claude Code',
    folder: '.claude',
    config: 'settings.json',
    events: ['SessionStart', 'UserPromptSubmit', 'PreToolUse', 'PostToolUse', 'PostToolUseFailure', 'Stop',
      'StopFailure', 'Notification', 'PermissionRequest', 'PreCompact'],
  },
  codex: {
    label: 'Codex',
    folder: '.codex',
    config: 'hooks.json',
    events: ['SessionStart', 'UserPromptSubmit', 'PreToolUse', 'PostToolUse', 'Stop', 'PermissionRequest'],
  },
};

function parseArguments(argv) {
  const options = { agents: [], hookPaths: [], cliBin: '', check: false, dryRun: false, uninstall: false,
    all: false, json: false, unknown: [] };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    const eq = arg.indexOf('=');
    const name = arg.startsWith('--') && eq > 2 ? arg.slice(0, eq) : arg;
    const inline = arg.startsWith('--') && eq > 2 ? arg.slice(eq + 1) : undefined;
    const value = () => (inline !== undefined ? inline : argv[++i]);
    switch (name) {
      case '--agent': options.agents.push(String(value() || '').trim()); break;
      case '--hook-path': options.hookPaths.push(String(value() || '').trim()); break;
      case '--cli-bin': options.cliBin = String(value() || ''); break;
      case '--check': options.check = true; break;
      case '--dry-run': options.dryRun = true; break;
      case '--uninstall': options.uninstall = true; break;
      case '--all': options.all = true; break;
      case '--json': options.json = true; break;
      default: options.unknown.push(arg);
    }
  }
  options.agents = [...new Set(options.agents.filter((a) => a))];
  options.hookPaths = options.hookPaths.filter((p) => p);
  return options;
}

function shellQuote(text) {
  return `'${String(text).replace(/'/g, `'\\''`)}'`;
}

// The first word of a shell command line, with quotes and escapes taken off.
function firstShellWord(command) {
  let word = '';
  let i = 0;
  const text = String(command || '').trimStart();
  while (i < text.length && !/\s/.test(text[i])) {
    const c = text[i];
    if (c === "'") {
      const end = text.indexOf("'", i + 1);
      if (end < 0) return null;
      word += text.slice(i + 1, end);
      i = end + 1;
    } else if (c === '"') {
      let j = i + 1;
      for (; j < text.length && text[j] !== '"'; ++j) {
        if (text[j] === '\\' && j + 1 < text.length) ++j;
        word += text[j];
      }
      if (j >= text.length) return null;
      i = j + 1;
    } else if (c === '\\' && i + 1 < text.length) {
      word += text[i + 1];
      i += 2;
    } else {
      word += c;
      ++i;
    }
  }
  return word;
}

function isExecutable(file) {
  try {
    fs.accessSync(file, fs.constants.X_OK);
    return fs.statSync(file).isFile();
  } catch (e) {
    return false;
  }
}

// What hooks run: the wrapper in the first hook folder that has one, else the wrapper beside
// the newest tstudio-cli, else tstudio-cli itself.
function hookProgram(options) {
  const folders = [...options.hookPaths];
  if (options.cliBin) folders.push(path.dirname(options.cliBin));
  for (const folder of folders) {
    const wrapper = path.join(folder, WRAPPER);
    if (isExecutable(wrapper)) return wrapper;
  }
  return options.cliBin || EXECUTABLE;
}

function hookCommand(program, agentId, event) {
  return `${shellQuote(program)} --agent ${agentId} --event ${event}`;
}

function isOurCommand(command) {
  const word = firstShellWord(command);
  if (!word) return false;
  const base = path.basename(word);
  return base === WRAPPER || base === EXECUTABLE;
}

function referencedExecutable(command) {
  const word = firstShellWord(command);
  if (!word) return '';
  return path.basename(word) === WRAPPER ? path.join(path.dirname(word), EXECUTABLE) : word;
}

function versionOf(executable) {
  const parts = executable.split(path.sep);
  const n = parts.length;
  return n >= 3 && parts[n - 3] === 'bin' && /^[0-9]+\.[0-9]+\.[0-9]+$/.test(parts[n - 2]) ? parts[n - 2] : '';
}

function agentPaths(agentId) {
  const agent = AGENTS[agentId];
  const home = os.homedir();
  const folder = path.join(home, agent.folder);
  return { folder, config: path.join(folder, agent.config) };
}

function readConfig(file) {
  let text;
  try {
    text = fs.readFileSync(file, 'utf8');
  } catch (e) {
    if (e.code === 'ENOENT') return { ok: true, data: {}, exists: false };
    return { ok: false, error: `Cannot read ${file}: ${e.message}` };
  }
  if (!text.trim()) return { ok: true, data: {}, exists: true };
  try {
    const data = JSON.parse(text);
    if (!data || typeof data !== 'object' || Array.isArray(data)) {
      return { ok: false, error: `${file} does not hold a JSON object.` };
    }
    return { ok: true, data, exists: true };
  } catch (e) {
    return { ok: false, error: `Cannot parse ${file}: ${e.message}` };
  }
}

// Replaces the file in one step, so neither a crash nor a concurrent reader sees half of it.
function writeConfig(file, data) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  const temp = `${file}.tstudio-${process.pid}.tmp`;
  let mode = 0o600;
  try { mode = fs.statSync(file).mode & 0o777; } catch (e) { /* new file */ }
  fs.writeFileSync(temp, `${JSON.stringify(data, null, 2)}\n`, { mode });
  fs.renameSync(temp, file);
}

function commandsOf(group) {
  return group && Array.isArray(group.hooks) ? group.hooks.filter((h) => h && typeof h.command === 'string') : [];
}

function ourCommands(data, event) {
  const groups = data.hooks && Array.isArray(data.hooks[event]) ? data.hooks[event] : [];
  return groups.flatMap(commandsOf).map((h) => h.command).filter(isOurCommand);
}

// Takes this system's hooks out of every event, leaving everyone else's; returns how many.
function removeOurHooks(data) {
  let removed = 0;
  if (!data.hooks || typeof data.hooks !== 'object' || Array.isArray(data.hooks)) return 0;
  for (const event of Object.keys(data.hooks)) {
    const groups = data.hooks[event];
    if (!Array.isArray(groups)) continue;
    const kept = [];
    for (const group of groups) {
      if (!group || !Array.isArray(group.hooks)) {
        kept.push(group);
        continue;
      }
      const hooks = group.hooks.filter((h) => !(h && typeof h.command === 'string' && isOurCommand(h.command)));
      removed += group.hooks.length - hooks.length;
      if (hooks.length > 0 || group.hooks.length === 0) kept.push({ ...group, hooks });
    }
    if (kept.length > 0) data.hooks[event] = kept;
    else delete data.hooks[event];
  }
  if (Object.keys(data.hooks).length === 0) delete data.hooks;
  return removed;
}

function countOurHooks(data) {
  if (!data.hooks || typeof data.hooks !== 'object') return 0;
  return Object.keys(data.hooks).reduce((n, event) => n + ourCommands(data, event).length, 0);
}

function checkAgent(agentId, program) {
  const agent = AGENTS[agentId];
  const paths = agentPaths(agentId);
  const status = {
    agentId, label: agent.label, configPath: paths.config, platformExists: fs.existsSync(paths.folder),
    configReadable: true, installed: false, current: false, missingEvents: [], staleEvents: [],
    expectedByEvent: {}, referencedCliPaths: [], referencedCliVersions: [],
  };
  const read = readConfig(paths.config);
  if (!read.ok) {
    status.configReadable = false;
    status.configError = read.error;
    return status;
  }
  const paths_ = new Set();
  const versions = new Set();
  for (const event of agent.events) {
    const expected = hookCommand(program, agentId, event);
    status.expectedByEvent[event] = expected;
    const ours = ourCommands(read.data, event);
    if (ours.length === 0) status.missingEvents.push(event);
    else if (ours.length !== 1 || ours[0] !== expected) status.staleEvents.push(event);
  }
  if (read.data.hooks && typeof read.data.hooks === 'object') {
    for (const event of Object.keys(read.data.hooks)) {
      for (const command of ourCommands(read.data, event)) {
        const exe = referencedExecutable(command);
        if (exe) paths_.add(exe);
        const version = versionOf(exe);
        if (version) versions.add(version);
      }
    }
  }
  status.referencedCliPaths = [...paths_];
  status.referencedCliVersions = [...versions];
  status.installed = countOurHooks(read.data) > 0;
  status.current = status.installed && status.missingEvents.length === 0 && status.staleEvents.length === 0;
  return status;
}

function installAgent(agentId, program, dryRun) {
  const agent = AGENTS[agentId];
  const paths = agentPaths(agentId);
  const result = { agentId, configPath: paths.config, changed: false, skipped: false, error: '' };
  if (!fs.existsSync(paths.folder)) {
    result.skipped = true;
    result.reason = `${agent.label} is not installed here: no folder ${paths.folder}`;
    return result;
  }
  const read = readConfig(paths.config);
  if (!read.ok) {
    result.error = read.error;
    return result;
  }
  const before = JSON.stringify(read.data);
  const data = read.data;
  removeOurHooks(data);
  if (!data.hooks || typeof data.hooks !== 'object' || Array.isArray(data.hooks)) data.hooks = {};
  for (const event of agent.events) {
    if (!Array.isArray(data.hooks[event])) data.hooks[event] = [];
    data.hooks[event].push({ hooks: [{ type: 'command', command: hookCommand(program, agentId, event), timeout: 10 }] });
  }
  result.changed = JSON.stringify(data) !== before;
  if (result.changed && !dryRun) {
    try {
      writeConfig(paths.config, data);
    } catch (e) {
      result.error = `Cannot write ${paths.config}: ${e.message}`;
    }
  }
  return result;
}

function uninstallAgent(agentId, dryRun) {
  const paths = agentPaths(agentId);
  const result = { agentId, removed: 0, remaining: 0, verified: false, skipped: false, error: '' };
  const read = readConfig(paths.config);
  if (!read.ok) {
    result.error = read.error;
    return result;
  }
  if (!read.exists) {
    result.skipped = true;
    result.reason = `no hook configuration at ${paths.config}`;
    result.verified = true;
    return result;
  }
  const data = read.data;
  result.removed = removeOurHooks(data);
  if (dryRun) {
    result.remaining = countOurHooks(read.data);
    result.verified = true;
    return result;
  }
  try {
    if (result.removed > 0) writeConfig(paths.config, data);
  } catch (e) {
    result.error = `Cannot write ${paths.config}: ${e.message}`;
  }
  const again = readConfig(paths.config);
  result.remaining = again.ok ? countOurHooks(again.data) : 0;
  result.verified = again.ok && result.remaining === 0;
  return result;
}

function main(argv) {
  const options = parseArguments(argv);
  if (options.unknown.length > 0) {
    process.stderr.write(`install.js: unknown arguments: ${options.unknown.join(' ')}\n`);
    return 3;
  }
  const unknownAgents = options.agents.filter((a) => !AGENTS[a]);
  if (unknownAgents.length > 0) {
    process.stderr.write(`install.js: unsupported agent(s): ${unknownAgents.join(', ')}. `
      + `Supported agents: ${Object.keys(AGENTS).join(', ')}.\n`);
    return 3;
  }

  if (options.uninstall) {
    const targets = options.agents.length > 0 && !options.all ? options.agents : Object.keys(AGENTS);
    const results = targets.map((id) => uninstallAgent(id, options.dryRun));
    const ok = results.every((r) => r.error === '' && r.verified);
    const report = { mode: 'uninstall-ai-hooks', ok, dryRun: options.dryRun, targets, results };
    if (options.json) {
      process.stdout.write(`${JSON.stringify(report)}\n`);
    } else {
      for (const r of results) {
        const done = r.skipped ? `nothing removed, ${r.reason}`
          : `${r.removed} hook(s) removed${options.dryRun ? ' (dry run)' : ''}`;
        process.stdout.write(`${r.agentId}: ${r.error || done}\n`);
      }
    }
    return ok ? 0 : 1;
  }

  const agents = options.agents.length > 0 ? options.agents : Object.keys(AGENTS);
  const program = hookProgram(options);
  if (options.check) {
    const results = agents.map((id) => checkAgent(id, program));
    const ok = results.every((r) => r.configReadable);
    process.stdout.write(`${JSON.stringify({ ok, mode: 'check', cliBin: options.cliBin, results })}\n`);
    return 0;
  }
  if (!options.cliBin) {
    process.stderr.write('install.js: --cli-bin is required to install hooks.\n');
    return 2;
  }
  const results = agents.map((id) => installAgent(id, program, options.dryRun));
  const ok = results.every((r) => r.error === '');
  process.stdout.write(`${JSON.stringify({ ok, mode: 'install', dryRun: options.dryRun, results })}\n`);
  for (const r of results) {
    if (r.error) process.stderr.write(`${r.agentId}: ${r.error}\n`);
    else if (r.skipped) process.stderr.write(`${r.agentId}: skipped, ${r.reason}\n`);
  }
  return ok ? 0 : 1;
}

process.exitCode = main(process.argv.slice(2));
