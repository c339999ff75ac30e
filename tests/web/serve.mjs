// scripts/web-serve.py on a free port of 127.0.0.1, for the browser tests and the bench: the server
// process and the address it printed once it listens.
import { spawn } from "node:child_process";
import path from "node:path";
import { root } from "./paths.mjs";

export async function startServer(dir) {
    const server = spawn("python3", [path.join(root, "scripts/web-serve.py"), "--dir", dir, "--port", "0"], {
        stdio: ["ignore", "pipe", "ignore"],
    });
    try {
        const address = await new Promise((resolve, reject) => {
            let text = "";
            server.stdout.on("data", (d) => {
                text += d;
                const m = text.match(/http:\/\/127\.0\.0\.1:\d+\//);
                if (m) resolve(m[0]);
            });
            server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
            setTimeout(() => reject(new Error("the server printed no address")), 10_000);
        });
        return { server, address };
    } catch (e) {
        server.kill();
        throw e;
    }
}
