// Classes the binding defines natively in the executable; their instances carry a peer slot.
using System;

using ObjCRuntime;

namespace Foundation {
	[Register ("Foundation_ActionDispatcher")]
	public class ActionDispatcher : NSObject {
		protected internal ActionDispatcher (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("Foundation_Dispatcher")]
	public class Dispatcher : NSObject {
		protected internal Dispatcher (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("Foundation_SynchronizationContextDispatcher")]
	public class SynchronizationContextDispatcher : Dispatcher {
		protected internal SynchronizationContextDispatcher (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("Foundation_AsyncDispatcher")]
	public class AsyncDispatcher : Dispatcher {
		protected internal AsyncDispatcher (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("Foundation_AsyncSynchronizationContextDispatcher")]
	public class AsyncSynchronizationContextDispatcher : AsyncDispatcher {
		protected internal AsyncSynchronizationContextDispatcher (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("Foundation_Disposer")]
	public class Disposer : NSObject {
		protected internal Disposer (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("Foundation_UrlSessionHandlerDelegate")]
	public class UrlSessionHandlerDelegate : NSObject {
		protected internal UrlSessionHandlerDelegate (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("Foundation_UrlSessionHandlerInputStream")]
	public class UrlSessionHandlerInputStream : NSInputStream {
		protected internal UrlSessionHandlerInputStream (IntPtr handle) : base (handle)
		{
		}
	}
}
