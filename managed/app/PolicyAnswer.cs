using System;

using Foundation;
using Kestavo.Bridging;
using WebKit;

namespace Kestavo {
	// Carries a decision of the local-only policy to the web view's listener and logs it. Any
	// failure on the way ends in "ignore": an unanswerable question never opens anything. A used
	// navigation names its file through the listener's useFileAtPath:, so that the web view opens
	// that file and nothing a link swapped in later leads to; a listener without it gets "ignore".
	public static class PolicyAnswer {
		static readonly IntPtr useFileAtPath = Libobjc.sel_registerName ("useFileAtPath:");
		static readonly IntPtr respondsToSelector = Libobjc.sel_registerName ("respondsToSelector:");

		public static void Navigation (LocalOnlyPolicy policy, NSUrlRequest request, IWebPolicyDecisionListener listener)
		{
			Answer ("navigation", request, "", listener, url => policy == null
				? PolicyDecision.Ignored ("no resources directory to allow")
				: policy.DecideNavigation (ToolkitUrl.Read (request)));
		}

		public static void NewWindow (LocalOnlyPolicy policy, NSUrlRequest request, string frameName, IWebPolicyDecisionListener listener)
		{
			Answer ("new window", request, " frame '" + frameName + "'", listener, url => policy == null
				? PolicyDecision.Ignored ("new windows are refused")
				: policy.DecideNewWindow (url, frameName));
		}

		static void Answer (string question, NSUrlRequest request, string detail, IWebPolicyDecisionListener listener, Func<string, PolicyDecision> decide)
		{
			string url = null;
			PolicyDecision decision;
			try {
				url = request == null ? null : request.Url;
				decision = decide (url);
			} catch (Exception e) {
				decision = PolicyDecision.Ignored ("the decision failed: " + e.Message);
			}
			if (listener == null) {
				AppLog.Error ("a policy question came without a listener to answer");
				return;
			}
			IntPtr native = (listener as NSObject)?.Handle ?? IntPtr.Zero;
			if (decision.Use && (native == IntPtr.Zero || Messaging.byte_objc_msgSend_IntPtr (native, respondsToSelector, useFileAtPath) == 0))
				decision = PolicyDecision.Ignored ("the web view cannot be told which file to open");
			AppLog.Line (string.Format ("policy: {0} {1} {2}{3} ({4})", question, decision.Action, url ?? "(no address)", detail, decision.Reason));
			if (!decision.Use) {
				listener.Ignore ();
				return;
			}
			IntPtr path = NSString.CreateNative (decision.File);
			try {
				Messaging.void_objc_msgSend_IntPtr (native, useFileAtPath, path);
			} finally {
				NSString.ReleaseNative (path);
			}
		}
	}
}
